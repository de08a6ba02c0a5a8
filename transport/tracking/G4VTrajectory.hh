/*
 * Defines the interface through which a track's path is extended, merged, queried and printed
 * without knowing how its points are stored.
 */
#ifndef G4VTrajectory_hh
#define G4VTrajectory_hh

#include "G4String.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"

class G4Step;
class G4VTrajectoryPoint;

// The path of one track, as a list of points.
class G4VTrajectory
{
public:
  // Deleting through this base also picks the derived class's operator delete, which returns a
  // G4Trajectory to its pool.
  virtual ~G4VTrajectory() = default;

  virtual G4int GetTrackID() const = 0;
  virtual G4int GetParentID() const = 0;
  virtual G4String GetParticleName() const = 0;
  virtual G4double GetCharge() const = 0;
  virtual G4int GetPDGEncoding() const = 0;
  virtual G4ThreeVector GetInitialMomentum() const = 0;
  virtual G4int GetPointEntries() const = 0;
  virtual G4VTrajectoryPoint* GetPoint(G4int i) const = 0;
  virtual void AppendStep(const G4Step* step) = 0;
  virtual void MergeTrajectory(G4VTrajectory* secondTrajectory) = 0;
  virtual void ShowTrajectory(std::ostream& os) const;
  virtual void DrawTrajectory() const {}
};

#endif

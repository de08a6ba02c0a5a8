/*
 * Declares the concrete trajectory, which owns its points through raw pointers, fills itself from
 * a track and its steps, and answers the G4VTrajectory queries from stored copies, so the track
 * may be gone by then.
 */
#ifndef G4Trajectory_hh
#define G4Trajectory_hh

#include <vector>

#include "G4TrajectoryPoint.hh"
#include "G4VTrajectory.hh"

class G4Track;

// The path of a track: its start point and every post-step point, with the
// particle's identity and starting energy. Pooled.
class G4Trajectory : public G4VTrajectory
{
public:
  G4Trajectory() = default;
  // Build it before the track's first step, since energy, momentum and position are read from the
  // track at this moment.
  explicit G4Trajectory(const G4Track* track);
  ~G4Trajectory() override;
  // A copy would share the point pointers and delete them twice.
  G4Trajectory(const G4Trajectory&) = delete;
  G4Trajectory& operator=(const G4Trajectory&) = delete;

  void* operator new(std::size_t);
  void operator delete(void* trajectory);

  G4int GetTrackID() const override { return fTrackID; }
  G4int GetParentID() const override { return fParentID; }
  G4String GetParticleName() const override { return fParticleName; }
  G4double GetCharge() const override { return fCharge; }
  G4int GetPDGEncoding() const override { return fPDGEncoding; }
  G4ThreeVector GetInitialMomentum() const override { return fInitialMomentum; }
  G4double GetInitialKineticEnergy() const { return fInitialKineticEnergy; }
  G4int GetPointEntries() const override { return static_cast<G4int>(fPoints.size()); }
  // i must lie from 0 to GetPointEntries() - 1; the point stays owned by the trajectory.
  G4VTrajectoryPoint* GetPoint(G4int i) const override
  {
    return fPoints[static_cast<std::size_t>(i)];
  }
  void AppendStep(const G4Step* step) override;
  void MergeTrajectory(G4VTrajectory* secondTrajectory) override;

private:
  std::vector<G4TrajectoryPoint*> fPoints;
  G4int fTrackID = 0;
  G4int fParentID = 0;
  G4int fPDGEncoding = 0;
  G4double fCharge = 0.;
  G4double fInitialKineticEnergy = 0.;
  G4ThreeVector fInitialMomentum;
  G4String fParticleName;
};

#endif

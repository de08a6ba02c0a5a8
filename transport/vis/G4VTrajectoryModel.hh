#ifndef G4VTrajectoryModel_hh
#define G4VTrajectoryModel_hh

#include <iosfwd>

#include "G4String.hh"
#include "G4Types.hh"

class G4VSceneHandler;
class G4VTrajectory;

// Decides how a trajectory looks and describes it to a scene handler.
class G4VTrajectoryModel
{
public:
  explicit G4VTrajectoryModel(const G4String& name) : fName(name) {}
  virtual ~G4VTrajectoryModel() = default;
  G4VTrajectoryModel(const G4VTrajectoryModel&) = delete;
  G4VTrajectoryModel& operator=(const G4VTrajectoryModel&) = delete;

  const G4String& Name() const { return fName; }

  // A trajectory of fewer than two points draws nothing.
  virtual void Draw(const G4VTrajectory& trajectory, G4VSceneHandler& sceneHandler,
                    G4double lineWidth) const = 0;
  virtual void Print(std::ostream& os) const = 0;

private:
  G4String fName;
};

#endif

#ifndef G4TrajectoriesModel_hh
#define G4TrajectoriesModel_hh

#include "G4VModel.hh"

// The trajectories of the event being ended, each drawn by the vis
// manager's current trajectory model. An end-of-event model.
class G4TrajectoriesModel : public G4VModel
{
public:
  explicit G4TrajectoriesModel(G4double lineWidth = 1.);

  void DescribeYourselfTo(G4VSceneHandler& sceneHandler) override;
  G4double GetLineWidth() const { return fLineWidth; }

private:
  G4double fLineWidth;
};

#endif

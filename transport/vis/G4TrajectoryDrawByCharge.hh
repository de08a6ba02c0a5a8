#ifndef G4TrajectoryDrawByCharge_hh
#define G4TrajectoryDrawByCharge_hh

#include "G4Colour.hh"
#include "G4VTrajectoryModel.hh"

// Colours a trajectory by the sign of its charge: negative red, neutral
// green and positive blue unless set otherwise.
class G4TrajectoryDrawByCharge : public G4VTrajectoryModel
{
public:
  enum Charge { Negative = -1, Neutral = 0, Positive = 1 };

  explicit G4TrajectoryDrawByCharge(const G4String& name = "Default");

  void Draw(const G4VTrajectory& trajectory, G4VSceneHandler& sceneHandler,
            G4double lineWidth) const override;
  void Print(std::ostream& os) const override;

  void Set(Charge charge, const G4Colour& colour);
  // False, changing nothing, for a colour name G4Colour does not know.
  G4bool Set(Charge charge, const G4String& colourName);
  const G4Colour& GetColour(Charge charge) const { return fColours[charge + 1]; }
  static Charge ChargeOf(G4double charge);

private:
  G4Colour fColours[3];
};

#endif

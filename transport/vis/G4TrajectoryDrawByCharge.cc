/*
 * Turns a trajectory's points into one polyline, coloured by the sign of the charge. ChargeOf
 * picks the sign, which selects one of three stored colours that the Set overloads can replace.
 */
#include "G4TrajectoryDrawByCharge.hh"

#include <ostream>

#include "G4Polyline.hh"
#include "G4VSceneHandler.hh"
#include "G4VTrajectory.hh"
#include "G4VTrajectoryPoint.hh"
#include "G4VisAttributes.hh"

G4TrajectoryDrawByCharge::G4TrajectoryDrawByCharge(const G4String& name)
  : G4VTrajectoryModel(name), fColours{G4Colour::Red(), G4Colour::Green(), G4Colour::Blue()}
{}

G4TrajectoryDrawByCharge::Charge G4TrajectoryDrawByCharge::ChargeOf(G4double charge)
{
  // A charge that is neither below nor above zero, NaN included, counts as Neutral.
  if (charge < 0.) return Negative;
  if (charge > 0.) return Positive;
  return Neutral;
}

void G4TrajectoryDrawByCharge::Set(Charge charge, const G4Colour& colour)
{
  // The enumerators start at -1, so adding 1 gives the index: Negative 0, Neutral 1, Positive 2.
  fColours[charge + 1] = colour;
}

G4bool G4TrajectoryDrawByCharge::Set(Charge charge, const G4String& colourName)
{
  G4Colour colour;
  if (!G4Colour::GetColour(colourName, colour)) return false;
  Set(charge, colour);
  return true;
}

void G4TrajectoryDrawByCharge::Draw(const G4VTrajectory& trajectory, G4VSceneHandler& sceneHandler,
                                    G4double lineWidth) const
{
  const G4int n = trajectory.GetPointEntries();
  if (n < 2) return;
  G4Polyline line;
  line.reserve(static_cast<std::size_t>(n));
  for (G4int i = 0; i < n; ++i) {
    const G4VTrajectoryPoint* point = trajectory.GetPoint(i);
    if (point == nullptr) continue;
    const G4ThreeVector p = point->GetPosition();
    line.push_back(G4Point3D(p.x(), p.y(), p.z()));
  }
  // Counted again because null points were skipped: three entries with two null leave one point,
  // which makes no line.
  if (line.size() < 2) return;
  G4VisAttributes va(GetColour(ChargeOf(trajectory.GetCharge())));
  va.SetLineWidth(lineWidth);
  line.SetVisAttributes(va);
  sceneHandler.AddPrimitive(line, G4Transform3D());
}

void G4TrajectoryDrawByCharge::Print(std::ostream& os) const
{
  os << "G4TrajectoryDrawByCharge model " << Name() << ": negative " << fColours[0] << ", neutral "
     << fColours[1] << ", positive " << fColours[2] << '\n';
}

/*
 * Decides which of a marker's two stored sizes is in force and filters the sizes on the way in.
 */
#include "G4VMarker.hh"

G4VMarker::SizeType G4VMarker::GetSizeType() const
{
  if (fWorldSize > 0.) return world;
  if (fScreenSize > 0.) return screen;
  return none;
}

G4double G4VMarker::GetSize() const
{
  switch (GetSizeType()) {
    case world:
      return fWorldSize;
    case screen:
      return fScreenSize;
    case none:
      break;
  }
  return 0.;
}

void G4VMarker::SetWorldSize(G4double size)
{
  // Written as size > 0, so that NaN becomes 0 as well.
  fWorldSize = size > 0. ? size : 0.;
}

void G4VMarker::SetScreenSize(G4double size)
{
  fScreenSize = size > 0. ? size : 0.;
}

void G4VMarker::SetDiameter(SizeType type, G4double diameter)
{
  // Only the named size changes, and none changes nothing; a screen size set here stays hidden
  // while the world size is above 0.
  if (type == world)
    SetWorldSize(diameter);
  else if (type == screen)
    SetScreenSize(diameter);
}

/*
 * Gives the optional queries of a touchable a default that reports a fatal exception, so a derived
 * class overrides just what it can answer. The translation and rotation have no default and must
 * be provided.
 */
#include "G4VTouchable.hh"

#include "G4Exception.hh"

namespace
{
void NotProvided(const char* method)
{
  G4Exception(method, "GeomMgt0001", FatalException,
              "This touchable does not provide this information.");
}
}  // namespace

G4VPhysicalVolume* G4VTouchable::GetVolume(G4int) const
{
  // The null or zero returned after the report is a placeholder, not an answer about the geometry.
  NotProvided("G4VTouchable::GetVolume");
  return nullptr;
}

G4VSolid* G4VTouchable::GetSolid(G4int) const
{
  NotProvided("G4VTouchable::GetSolid");
  return nullptr;
}

G4int G4VTouchable::GetReplicaNumber(G4int) const
{
  NotProvided("G4VTouchable::GetReplicaNumber");
  return 0;
}

G4int G4VTouchable::GetHistoryDepth() const
{
  NotProvided("G4VTouchable::GetHistoryDepth");
  return 0;
}

G4int G4VTouchable::MoveUpHistory(G4int)
{
  NotProvided("G4VTouchable::MoveUpHistory");
  return 0;
}

void G4VTouchable::UpdateYourself(G4VPhysicalVolume*, const G4NavigationHistory*)
{
  NotProvided("G4VTouchable::UpdateYourself");
}

const G4NavigationHistory* G4VTouchable::GetHistory() const
{
  NotProvided("G4VTouchable::GetHistory");
  return nullptr;
}

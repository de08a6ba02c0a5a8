/*
 * Detaches a dying session from the manager, leaving any other registered session alone.
 */
#include "G4UIsession.hh"

#include "G4UImanager.hh"

G4UIsession::~G4UIsession()
{
  G4UImanager* manager = G4UImanager::GetUIpointerIfExists();
  if (manager != nullptr && manager->GetSession() == this) manager->SetSession(nullptr);
}

void G4UIsession::PauseSessionStart(const G4String&) {}

#include "G4VVisManager.hh"

G4VVisManager* G4VVisManager::fpConcreteInstance = nullptr;

G4VVisManager* G4VVisManager::GetConcreteInstance()
{
  // Asked every time: a scene handler's scene can change behind the manager.
  if (fpConcreteInstance == nullptr || !fpConcreteInstance->IsReadyToDraw()) return nullptr;
  return fpConcreteInstance;
}

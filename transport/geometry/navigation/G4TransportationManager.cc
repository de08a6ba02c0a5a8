/*
 * Holds the one navigator, field manager and propagator set that tracking shares. Replacing the
 * navigator or the field manager also passes it to the propagator, so that the two keep working
 * with the same objects.
 */
#include "G4TransportationManager.hh"

#include "G4FieldManager.hh"
#include "G4Navigator.hh"
#include "G4PropagatorInField.hh"

G4TransportationManager* G4TransportationManager::GetTransportationManager()
{
  // Never destroyed: volumes and tracks may still refer to it at exit.
  static G4TransportationManager* manager = new G4TransportationManager;
  return manager;
}

// The raw pointers and the propagator are built from the owned objects, so the owned ones must
// stay declared first.
G4TransportationManager::G4TransportationManager()
  : fOwnedNavigator(std::make_unique<G4Navigator>()),
    fOwnedFieldManager(std::make_unique<G4FieldManager>()), fNavigator(fOwnedNavigator.get()),
    fFieldManager(fOwnedFieldManager.get()),
    fPropagator(std::make_unique<G4PropagatorInField>(fNavigator, fFieldManager))
{
}

G4TransportationManager::~G4TransportationManager() = default;

void G4TransportationManager::SetNavigatorForTracking(G4Navigator* newNavigator)
{
  // Null goes back to the manager's own navigator, which is kept alive throughout.
  fNavigator = newNavigator != nullptr ? newNavigator : fOwnedNavigator.get();
  fPropagator->SetNavigatorForPropagating(fNavigator);
}

void G4TransportationManager::SetFieldManager(G4FieldManager* newFieldManager)
{
  fFieldManager = newFieldManager != nullptr ? newFieldManager : fOwnedFieldManager.get();
  fPropagator->SetDetectorFieldManager(fFieldManager);
}

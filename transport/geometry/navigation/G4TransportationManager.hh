#ifndef G4TransportationManager_hh
#define G4TransportationManager_hh

#include <memory>

class G4FieldManager;
class G4Navigator;
class G4PropagatorInField;

// The navigator that tracking uses, the global field manager (no field until
// one is set) and the propagator that moves charged tracks through fields.
class G4TransportationManager
{
public:
  static G4TransportationManager* GetTransportationManager();

  G4Navigator* GetNavigatorForTracking() const { return fNavigator; }
  // The caller keeps a navigator given here alive.
  void SetNavigatorForTracking(G4Navigator* newNavigator);
  G4FieldManager* GetFieldManager() const { return fFieldManager; }
  // The caller keeps a field manager given here alive.
  void SetFieldManager(G4FieldManager* newFieldManager);
  G4PropagatorInField* GetPropagatorInField() const { return fPropagator.get(); }

  G4TransportationManager(const G4TransportationManager&) = delete;
  G4TransportationManager& operator=(const G4TransportationManager&) = delete;

private:
  G4TransportationManager();
  ~G4TransportationManager();

  std::unique_ptr<G4Navigator> fOwnedNavigator;
  std::unique_ptr<G4FieldManager> fOwnedFieldManager;
  G4Navigator* fNavigator;
  G4FieldManager* fFieldManager;
  std::unique_ptr<G4PropagatorInField> fPropagator;
};

#endif

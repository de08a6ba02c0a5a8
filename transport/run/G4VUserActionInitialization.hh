/*
 * Lets a derived class create its actions in Build and register them through the protected
 * SetUserAction overloads.
 */
#ifndef G4VUserActionInitialization_hh
#define G4VUserActionInitialization_hh

class G4UserEventAction;
class G4UserRunAction;
class G4UserStackingAction;
class G4UserSteppingAction;
class G4UserTrackingAction;
class G4VSteppingVerbose;
class G4VUserPrimaryGeneratorAction;

// Creates the user actions and hands them to the run manager.
class G4VUserActionInitialization
{
public:
  G4VUserActionInitialization() = default;
  virtual ~G4VUserActionInitialization() = default;

  virtual void Build() const = 0;
  // Does nothing unless overridden, so only a class with actions for the master needs it.
  virtual void BuildForMaster() const {}
  virtual G4VSteppingVerbose* InitializeSteppingVerbose() const { return nullptr; }

protected:
  // These are const because Build is const and has to call them.
  void SetUserAction(G4VUserPrimaryGeneratorAction* action) const;
  void SetUserAction(G4UserRunAction* action) const;
  void SetUserAction(G4UserEventAction* action) const;
  void SetUserAction(G4UserStackingAction* action) const;
  void SetUserAction(G4UserTrackingAction* action) const;
  void SetUserAction(G4UserSteppingAction* action) const;
};

#endif

#ifndef G4UIcontrolMessenger_hh
#define G4UIcontrolMessenger_hh

#include "G4UImessenger.hh"

class G4UIcmdWithAString;
class G4UIcmdWithAnInteger;
class G4UIcmdWithoutParameter;
class G4UIcommand;
class G4UImanager;

// The /control/ commands of the manager: macros, verbosity, echo, manual,
// history file and aliases. There is deliberately no /control/shell: a
// command line must never reach the operating system's shell.
class G4UIcontrolMessenger : public G4UImessenger
{
public:
  explicit G4UIcontrolMessenger(G4UImanager* manager);
  ~G4UIcontrolMessenger() override;

  void SetNewValue(G4UIcommand* command, G4String newValue) override;
  G4String GetCurrentValue(G4UIcommand* command) override;

private:
  G4UImanager* fManager;
  G4UIcmdWithAString* fMacroPathCommand;
  G4UIcmdWithAString* fExecuteCommand;
  G4UIcmdWithAnInteger* fVerboseCommand;
  G4UIcmdWithAString* fEchoCommand;
  G4UIcmdWithAString* fManualCommand;
  G4UIcmdWithAString* fSaveHistoryCommand;
  G4UIcmdWithoutParameter* fStopSavingHistoryCommand;
  G4UIcommand* fAliasCommand;
  G4UIcmdWithAString* fUnaliasCommand;
  G4UIcmdWithoutParameter* fListAliasCommand;
  G4UIcmdWithAString* fGetEnvCommand;
};

#endif

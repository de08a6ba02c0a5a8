/*
 * Declares the messenger that owns the /material/ commands and forwards them to a manager it
 * merely points to.
 */
#ifndef G4NistMessenger_hh
#define G4NistMessenger_hh

#include <memory>

#include "G4UImessenger.hh"

class G4NistManager;
class G4UIcmdWithAString;
class G4UIcmdWithAnInteger;
class G4UIdirectory;

// The /material/ commands: listings of the database and printouts of
// materials and elements.
class G4NistMessenger : public G4UImessenger
{
public:
  explicit G4NistMessenger(G4NistManager* manager);
  // Must stay out of line: the owned types are only forward declared here.
  ~G4NistMessenger() override;

  void SetNewValue(G4UIcommand* command, G4String newValue) override;

private:
  // Not owned; it has to outlive any command call.
  G4NistManager* fManager;
  // Members die in reverse order, so each directory outlasts the commands declared after it.
  std::unique_ptr<G4UIdirectory> fMaterialDirectory;
  std::unique_ptr<G4UIcmdWithAnInteger> fVerboseCmd;
  std::unique_ptr<G4UIdirectory> fNistDirectory;
  std::unique_ptr<G4UIcmdWithAString> fPrintElementCmd;
  std::unique_ptr<G4UIcmdWithAnInteger> fPrintElementZCmd;
  std::unique_ptr<G4UIcmdWithAString> fListMaterialsCmd;
  std::unique_ptr<G4UIdirectory> fG4Directory;
  std::unique_ptr<G4UIcmdWithAString> fPrintMaterialCmd;
  std::unique_ptr<G4UIcmdWithAString> fPrintG4ElementCmd;
};

#endif

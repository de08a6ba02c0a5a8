#ifndef G4ProcessTableMessenger_hh
#define G4ProcessTableMessenger_hh

#include <memory>

#include "G4UImessenger.hh"

class G4ProcessTable;
class G4UIcmdWithAString;
class G4UIdirectory;

// The /process/ commands.
class G4ProcessTableMessenger : public G4UImessenger
{
public:
  explicit G4ProcessTableMessenger(G4ProcessTable* table);
  ~G4ProcessTableMessenger() override;

  void SetNewValue(G4UIcommand* command, G4String newValue) override;

  // Creates the messenger once, when the first process is registered.
  static void EnsureExists();

private:
  G4ProcessTable* fTable;
  std::unique_ptr<G4UIdirectory> fDirectory;
  std::unique_ptr<G4UIcmdWithAString> fListCmd;
};

#endif

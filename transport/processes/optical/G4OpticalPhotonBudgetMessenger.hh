#ifndef G4OpticalPhotonBudgetMessenger_hh
#define G4OpticalPhotonBudgetMessenger_hh

#include <memory>

#include "G4UImessenger.hh"

class G4UIcmdWithALongInt;
class G4UIdirectory;

// /process/optical/maxPhotonsPerEvent: the cap of the optical photon budget.
class G4OpticalPhotonBudgetMessenger : public G4UImessenger
{
public:
  // Creates the commands once, for the life of the process.
  static void EnsureExists();

  ~G4OpticalPhotonBudgetMessenger() override;
  void SetNewValue(G4UIcommand* command, G4String newValue) override;
  G4String GetCurrentValue(G4UIcommand* command) override;

private:
  G4OpticalPhotonBudgetMessenger();

  std::unique_ptr<G4UIdirectory> fDirectory;
  std::unique_ptr<G4UIcmdWithALongInt> fMaxPhotonsCmd;
};

#endif

/*
 * Connects a user command to the photon cap held by G4OpticalPhotonBudget. The messenger stores no
 * copy of the cap: setting and reading both go to the budget, so a value set from code is also
 * what the command reports.
 */
#include "G4OpticalPhotonBudgetMessenger.hh"

#include "G4ApplicationState.hh"
#include "G4OpticalPhotonBudget.hh"
#include "G4UIcmdWithALongInt.hh"
#include "G4UIdirectory.hh"

G4OpticalPhotonBudgetMessenger::G4OpticalPhotonBudgetMessenger()
{
  fDirectory = std::make_unique<G4UIdirectory>("/process/optical/");
  fDirectory->SetGuidance("Optical photon production and transport.");

  fMaxPhotonsCmd =
    std::make_unique<G4UIcmdWithALongInt>("/process/optical/maxPhotonsPerEvent", this);
  fMaxPhotonsCmd->SetGuidance("Largest number of optical photons made in one event.");
  fMaxPhotonsCmd->SetGuidance("Cerenkov and scintillation photons beyond it are not made;");
  fMaxPhotonsCmd->SetGuidance("the first event of a run that reaches it is reported. 0 turns");
  fMaxPhotonsCmd->SetGuidance("optical photon production off.");
  fMaxPhotonsCmd->SetParameterName("maxPhotons", false);
  // The interface rejects negative values before SetNewValue is called; the false above makes the
  // parameter mandatory.
  fMaxPhotonsCmd->SetRange("maxPhotons >= 0");
  // Keeps the command from changing the cap while a run is in progress.
  fMaxPhotonsCmd->AvailableForStates(G4State_PreInit, G4State_Idle);
}

// Defined here because destroying the unique_ptr members needs the complete command types, which
// the header only declares.
G4OpticalPhotonBudgetMessenger::~G4OpticalPhotonBudgetMessenger() = default;

void G4OpticalPhotonBudgetMessenger::EnsureExists()
{
  static G4OpticalPhotonBudgetMessenger messenger;
}

void G4OpticalPhotonBudgetMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
  if (command == fMaxPhotonsCmd.get())
    G4OpticalPhotonBudget::Instance()->SetMaxPhotonsPerEvent(
      G4UIcmdWithALongInt::GetNewLongIntValue(newValue));
}

G4String G4OpticalPhotonBudgetMessenger::GetCurrentValue(G4UIcommand* command)
{
  if (command == fMaxPhotonsCmd.get())
    return LtoS(G4OpticalPhotonBudget::Instance()->GetMaxPhotonsPerEvent());
  return "";
}

/*
 * Provides the /process/list command, which prints the names of registered processes. The
 * constructor sets up the command and its accepted type names, and SetNewValue filters the table's
 * processes by the chosen type when the command runs.
 */
#include "G4ProcessTableMessenger.hh"

#include <algorithm>
#include <iomanip>

#include "G4ProcessTable.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UIdirectory.hh"
#include "G4VProcess.hh"
#include "G4ios.hh"

G4ProcessTableMessenger::G4ProcessTableMessenger(G4ProcessTable* table) : fTable(table)
{
  fDirectory = std::make_unique<G4UIdirectory>("/process/");
  fDirectory->SetGuidance("The physics processes attached to particles.");

  fListCmd = std::make_unique<G4UIcmdWithAString>("/process/list", this);
  fListCmd->SetGuidance("Prints the names of the processes of one type (electromagnetic,");
  fListCmd->SetGuidance("hadronic, ...), or of all of them when the type is \"all\" or left out.");
  fListCmd->SetParameterName("type", true);
  fListCmd->SetDefaultValue("all");
  G4String candidates = "all";
  // Walks the enumeration by value, so the types offered are those from fNotDefined to fUCN; a
  // type added after fUCN would need a new upper bound.
  for (G4int t = fNotDefined; t <= fUCN; ++t)
    candidates += " " + G4VProcess::GetProcessTypeName(static_cast<G4ProcessType>(t));
  fListCmd->SetCandidates(candidates);
}

G4ProcessTableMessenger::~G4ProcessTableMessenger() = default;

void G4ProcessTableMessenger::EnsureExists()
{
  // Built on the first call; later calls find it already there, so the command is registered once.
  static G4ProcessTableMessenger messenger(G4ProcessTable::GetProcessTable());
}

void G4ProcessTableMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
  if (command != fListCmd.get()) return;
  std::vector<G4String> names;
  for (G4VProcess* process : fTable->GetProcesses()) {
    if (newValue != "all" && G4VProcess::GetProcessTypeName(process->GetProcessType()) != newValue)
      continue;
    const G4String& name = process->GetProcessName();
    // Processes of different particles may share a name, which is printed once.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  G4int counter = 0;
  for (const G4String& name : names) {
    G4cout << " " << std::setw(19) << name;
    if ((++counter % 4) == 0)
      G4cout << G4endl;
    else
      G4cout << ",";
  }
  // Ends a partly filled row. Six names give a full row of four and then two, closed here; with no
  // names nothing is printed.
  if ((counter % 4) != 0) G4cout << G4endl;
}

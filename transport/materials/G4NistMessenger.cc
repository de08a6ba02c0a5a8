#include "G4NistMessenger.hh"

#include "G4Element.hh"
#include "G4Material.hh"
#include "G4NistManager.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UIcmdWithAnInteger.hh"
#include "G4UIdirectory.hh"
#include "G4ios.hh"

G4NistMessenger::G4NistMessenger(G4NistManager* manager) : fManager(manager)
{
  fMaterialDirectory = std::make_unique<G4UIdirectory>("/material/");
  fMaterialDirectory->SetGuidance("Commands for materials");

  fVerboseCmd = std::make_unique<G4UIcmdWithAnInteger>("/material/verbose", this);
  fVerboseCmd->SetGuidance("Set verbose level.");
  fVerboseCmd->SetParameterName("level", true);
  fVerboseCmd->SetDefaultValue(1);
  fVerboseCmd->SetRange("level>=0");

  fNistDirectory = std::make_unique<G4UIdirectory>("/material/nist/");
  fNistDirectory->SetGuidance("Commands for the NIST dataBase");

  fPrintElementCmd = std::make_unique<G4UIcmdWithAString>("/material/nist/printElement", this);
  fPrintElementCmd->SetGuidance("Print element(s) in dataBase.");
  fPrintElementCmd->SetGuidance("symbol = element.");
  fPrintElementCmd->SetGuidance("all = all elements.");
  fPrintElementCmd->SetParameterName("symbol", true);
  fPrintElementCmd->SetDefaultValue("all");

  fPrintElementZCmd = std::make_unique<G4UIcmdWithAnInteger>("/material/nist/printElementZ", this);
  fPrintElementZCmd->SetGuidance("Print element Z in dataBase.");
  fPrintElementZCmd->SetGuidance("0 = all elements.");
  fPrintElementZCmd->SetParameterName("Z", true);
  fPrintElementZCmd->SetDefaultValue(0);
  fPrintElementZCmd->SetRange("0<=Z && Z<99");

  fListMaterialsCmd = std::make_unique<G4UIcmdWithAString>("/material/nist/listMaterials", this);
  fListMaterialsCmd->SetGuidance("Materials in the database.");
  fListMaterialsCmd->SetGuidance("simple - simple NIST materials.");
  fListMaterialsCmd->SetGuidance("compound - compound NIST materials.");
  fListMaterialsCmd->SetGuidance("hep - HEP materials.");
  fListMaterialsCmd->SetGuidance("space - space science materials.");
  fListMaterialsCmd->SetGuidance("bio - biomedical materials.");
  fListMaterialsCmd->SetGuidance("all - list of all Geant4 materials.");
  fListMaterialsCmd->SetParameterName("matlist", true);
  fListMaterialsCmd->SetCandidates("simple compound hep space bio all");
  fListMaterialsCmd->SetDefaultValue("all");

  fG4Directory = std::make_unique<G4UIdirectory>("/material/g4/");
  fG4Directory->SetGuidance("Commands for G4MaterialTable");

  fPrintG4ElementCmd = std::make_unique<G4UIcmdWithAString>("/material/g4/printElement", this);
  fPrintG4ElementCmd->SetGuidance("Print Element from G4ElementTable.");
  fPrintG4ElementCmd->SetGuidance("all - all elements.");
  fPrintG4ElementCmd->SetParameterName("elm", true);
  fPrintG4ElementCmd->SetDefaultValue("all");

  fPrintMaterialCmd = std::make_unique<G4UIcmdWithAString>("/material/g4/printMaterial", this);
  fPrintMaterialCmd->SetGuidance("Print Material from G4MaterialTable.");
  fPrintMaterialCmd->SetGuidance("all - all materials");
  fPrintMaterialCmd->SetParameterName("pmat", true);
  fPrintMaterialCmd->SetDefaultValue("all");
}

G4NistMessenger::~G4NistMessenger() = default;

void G4NistMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
  if (command == fVerboseCmd.get()) {
    fManager->SetVerbose(G4UIcmdWithAnInteger::GetNewIntValue(newValue));
  }
  else if (command == fPrintElementCmd.get()) {
    fManager->PrintElement(newValue);
  }
  else if (command == fPrintElementZCmd.get()) {
    fManager->PrintElement(G4UIcmdWithAnInteger::GetNewIntValue(newValue));
  }
  else if (command == fListMaterialsCmd.get()) {
    fManager->ListMaterials(newValue);
  }
  else if (command == fPrintG4ElementCmd.get()) {
    fManager->PrintG4Element(newValue);
  }
  else if (command == fPrintMaterialCmd.get()) {
    const G4MaterialTable* table = G4Material::GetMaterialTable();
    G4bool found = false;
    for (const G4Material* material : *table) {
      if (newValue == "all" || material->GetName() == newValue) {
        G4cout << *material << G4endl;
        found = true;
      }
    }
    if (!found) {
      G4ExceptionDescription ed;
      ed << "Material " << newValue << " is not in the material table.";
      command->CommandFailed(ed);
    }
  }
}

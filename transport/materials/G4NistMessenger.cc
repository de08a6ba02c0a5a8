/*
 * Builds the /material/ command tree and turns each typed command into a call on the manager or a
 * walk over the global material table. The constructor creates every directory and command, giving
 * this object as the commands' messenger. The UI layer then calls SetNewValue with the command and
 * its text. The command pointers are the only dispatch key, so a new command needs both a member
 * and a branch.
 */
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
  fMaterialDirectory->SetGuidance("Materials and elements.");

  fVerboseCmd = std::make_unique<G4UIcmdWithAnInteger>("/material/verbose", this);
  fVerboseCmd->SetGuidance("How much the material builder prints.");
  // True makes the parameter omittable; a bare /material/verbose then uses the default of 1.
  fVerboseCmd->SetParameterName("level", true);
  fVerboseCmd->SetDefaultValue(1);
  fVerboseCmd->SetRange("level>=0");

  fNistDirectory = std::make_unique<G4UIdirectory>("/material/nist/");
  fNistDirectory->SetGuidance("The built-in element and material catalogue.");

  fPrintElementCmd = std::make_unique<G4UIcmdWithAString>("/material/nist/printElement", this);
  fPrintElementCmd->SetGuidance("Prints the catalogue's element of that symbol, or every one for \"all\".");
  fPrintElementCmd->SetParameterName("symbol", true);
  fPrintElementCmd->SetDefaultValue("all");

  fPrintElementZCmd = std::make_unique<G4UIcmdWithAnInteger>("/material/nist/printElementZ", this);
  fPrintElementZCmd->SetGuidance("Prints the catalogue's element of atomic number Z, or every one for 0.");
  fPrintElementZCmd->SetParameterName("Z", true);
  fPrintElementZCmd->SetDefaultValue(0);
  // Accepts 0 to 98. Zero is no element's number, which leaves it free to mean all of them.
  fPrintElementZCmd->SetRange("0<=Z && Z<99");

  fListMaterialsCmd = std::make_unique<G4UIcmdWithAString>("/material/nist/listMaterials", this);
  fListMaterialsCmd->SetGuidance("Lists the catalogue's materials of one group: simple (one element),");
  fListMaterialsCmd->SetGuidance("compound, hep, space or bio; \"all\" lists every group.");
  fListMaterialsCmd->SetParameterName("matlist", true);
  // The list must agree with the group names ListMaterials understands, since the text is handed
  // on unchanged.
  fListMaterialsCmd->SetCandidates("simple compound hep space bio all");
  fListMaterialsCmd->SetDefaultValue("all");

  fG4Directory = std::make_unique<G4UIdirectory>("/material/g4/");
  fG4Directory->SetGuidance("Elements and materials already built.");

  fPrintG4ElementCmd = std::make_unique<G4UIcmdWithAString>("/material/g4/printElement", this);
  fPrintG4ElementCmd->SetGuidance("Prints a built element by name, or all of them for \"all\".");
  fPrintG4ElementCmd->SetParameterName("elm", true);
  fPrintG4ElementCmd->SetDefaultValue("all");

  fPrintMaterialCmd = std::make_unique<G4UIcmdWithAString>("/material/g4/printMaterial", this);
  fPrintMaterialCmd->SetGuidance("Prints a built material by name, or all of them for \"all\".");
  fPrintMaterialCmd->SetParameterName("pmat", true);
  fPrintMaterialCmd->SetDefaultValue("all");
}

// Defined here, where the command and directory types are complete, because unique_ptr needs that
// to delete them.
G4NistMessenger::~G4NistMessenger() = default;

// Compares addresses, not command paths, so renaming a command leaves the dispatch intact. An
// unknown command falls through without effect.
void G4NistMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
  if (command == fVerboseCmd.get()) {
    fManager->SetVerbose(G4UIcmdWithAnInteger::GetNewIntValue(newValue));
  }
  else if (command == fPrintElementCmd.get()) {
    fManager->PrintElement(newValue);
  }
  else if (command == fPrintElementZCmd.get()) {
    // The integer argument selects the overload by atomic number; the branch above passes text and
    // selects the one by symbol.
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
    // There is no early exit, so materials sharing a name are all printed.
    for (const G4Material* material : *table) {
      if (newValue == "all" || material->GetName() == newValue) {
        G4cout << *material << G4endl;
        found = true;
      }
    }
    // Reports failure through the command so the UI sees it. An empty table ends here even for
    // "all".
    if (!found) {
      G4ExceptionDescription ed;
      ed << "Material " << newValue << " is not in the material table.";
      command->CommandFailed(ed);
    }
  }
}

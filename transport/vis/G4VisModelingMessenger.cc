/*
 * Makes trajectory models on command and gives each one its own commands for setting colours. The
 * constructor sets up the single fixed command; each successful use of it registers a model with
 * the vis manager and adds a record to fModels that ties the model to its new commands.
 * SetNewValue later finds the model for a colour command by looking for the command's pointer in
 * those records.
 */
#include "G4VisModelingMessenger.hh"

#include <sstream>

#include "G4TrajectoryDrawByCharge.hh"
#include "G4UIcmdWithAString.hh"
#include "G4UIcommand.hh"
#include "G4UIcommandStatus.hh"
#include "G4UIdirectory.hh"
#include "G4UIparameter.hh"
#include "G4VisManager.hh"
#include "G4ios.hh"

namespace
{
// Makes a new parameter at each call, since every command deletes the parameters it was given and
// two commands cannot share one.
G4UIparameter* ChargeParameter()
{
  auto* charge = new G4UIparameter("charge", 'i', false);
  charge->SetParameterRange("charge >= -1 && charge <= 1");
  return charge;
}
}  // namespace

G4VisModelingMessenger::G4VisModelingMessenger(G4VisManager* visManager) : G4VVisCommand(visManager)
{
  fModelingDirectory = std::make_unique<G4UIdirectory>("/vis/modeling/");
  fModelingDirectory->SetGuidance("Models that decide how things are drawn.");
  fTrajectoriesDirectory = std::make_unique<G4UIdirectory>("/vis/modeling/trajectories/");
  fTrajectoriesDirectory->SetGuidance("Trajectory models.");
  fCreateDirectory = std::make_unique<G4UIdirectory>("/vis/modeling/trajectories/create/");
  fCreateDirectory->SetGuidance("Makes a trajectory model, which becomes current.");

  fCreateDrawByChargeCmd =
    std::make_unique<G4UIcmdWithAString>("/vis/modeling/trajectories/create/drawByCharge", this);
  fCreateDrawByChargeCmd->SetGuidance("Colours trajectories by the sign of their charge.");
  fCreateDrawByChargeCmd->SetGuidance("Without a name the model is called \"drawByCharge-<n>\".");
  fCreateDrawByChargeCmd->SetParameterName("model-name", true);
  fCreateDrawByChargeCmd->SetDefaultValue("");
}

G4VisModelingMessenger::~G4VisModelingMessenger() = default;

void G4VisModelingMessenger::SetNewValue(G4UIcommand* command, G4String newValue)
{
  if (command == fCreateDrawByChargeCmd.get()) {
    CreateDrawByCharge(command, newValue);
    return;
  }
  for (ModelCommands& m : fModels) {
    std::istringstream in(newValue);
    G4int charge = 0;
    in >> charge;
    // The parameter's range leaves -1, 0 or 1 here, and the cast uses that number as the
    // enumerator's value.
    const auto sign = static_cast<G4TrajectoryDrawByCharge::Charge>(charge);
    if (command == m.setCmd.get()) {
      G4String colourName;
      in >> colourName;
      // The 1 added to the status is the index of the colour parameter; the charge has index 0.
      if (!m.model->Set(sign, colourName))
        Fail(command, fParameterOutOfCandidates + 1, "colour \"" + colourName + "\" is not known.");
      return;
    }
    if (command == m.setRGBACmd.get()) {
      // For "-1 1 0 0" the charge is -1 and the colour pure red, with alpha at its default of 1.
      G4double r = 1., g = 1., b = 1., a = 1.;
      in >> r >> g >> b >> a;
      m.model->Set(sign, G4Colour(r, g, b, a));
      return;
    }
  }
}

void G4VisModelingMessenger::CreateDrawByCharge(G4UIcommand* command, const G4String& newValue)
{
  G4String name = newValue;
  // The count rises for named models as well, so the numbers of unnamed ones can have gaps.
  if (name.empty()) name = "drawByCharge-" + std::to_string(fModelCount);
  // The name becomes one level of a command path: '/' would add a level and a blank would end the
  // path. All checks come before anything is made, so a refusal leaves nothing behind.
  if (name.find_first_of("/ \t") != G4String::npos) {
    Fail(command, fParameterUnreadable, "a model name cannot hold '/' or blanks.");
    return;
  }
  for (const ModelCommands& m : fModels) {
    if (m.model->Name() == name) {
      Fail(command, 1, "a trajectory model \"" + name + "\" exists already.");
      return;
    }
  }
  ++fModelCount;
  auto* model = new G4TrajectoryDrawByCharge(name);
  // The manager owns the model from here on; the record below keeps a plain pointer to it.
  fpVisManager->RegisterModel(model);

  const G4String path = "/vis/modeling/trajectories/" + name + "/";
  ModelCommands m{model, std::make_unique<G4UIdirectory>(path), nullptr, nullptr};
  m.directory->SetGuidance(("Commands of trajectory model \"" + name + "\".").c_str());
  m.setCmd = std::make_unique<G4UIcommand>((path + "set").c_str(), this);
  m.setCmd->SetGuidance("Colour, by name, of trajectories of a charge (-1, 0 or 1).");
  m.setCmd->SetParameter(ChargeParameter());
  m.setCmd->SetParameter(new G4UIparameter("colour", 's', false));
  m.setRGBACmd = std::make_unique<G4UIcommand>((path + "setRGBA").c_str(), this);
  m.setRGBACmd->SetGuidance("Colour, by components, of trajectories of a charge (-1, 0 or 1).");
  m.setRGBACmd->SetParameter(ChargeParameter());
  for (const char* component : {"red", "green", "blue", "alpha"}) {
    // Only alpha may be left out. Comparing with a G4String compares the text, not the addresses
    // of two literals.
    auto* p = new G4UIparameter(component, 'd', component == G4String("alpha"));
    p->SetDefaultValue(1.);
    p->SetParameterRange((G4String(component) + " >= 0 && " + component + " <= 1").c_str());
    m.setRGBACmd->SetParameter(p);
  }
  // The record is moved because it holds unique_ptrs. The commands themselves stay where they are
  // when the vector grows, so the pointers compared in SetNewValue remain valid.
  fModels.push_back(std::move(m));
  if (fpVisManager->GetVerbosity() >= G4VisManager::confirmations)
    G4cout << "Trajectory model \"" << name << "\" created and made current." << G4endl;
}

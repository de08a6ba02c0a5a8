#ifndef G4VisSceneMessenger_hh
#define G4VisSceneMessenger_hh

#include <memory>

#include "G4VVisCommand.hh"

class G4UIcmdWithAString;
class G4UIcommand;
class G4UIdirectory;

// /vis/scene/: create, add/volume, add/axes, add/trajectories, removeModel
// and endOfEventAction. Each acts on the current scene; the viewers showing
// it are redrawn.
class G4VisSceneMessenger : public G4VVisCommand
{
public:
  explicit G4VisSceneMessenger(G4VisManager* visManager);
  ~G4VisSceneMessenger() override;

  void SetNewValue(G4UIcommand* command, G4String newValue) override;
  G4String GetCurrentValue(G4UIcommand* command) override;

private:
  void Create(G4UIcommand* command, const G4String& newValue);
  void AddVolume(G4UIcommand* command, const G4String& newValue);
  void AddAxes(G4UIcommand* command, const G4String& newValue);
  void AddTrajectories(G4UIcommand* command, const G4String& newValue);
  void RemoveModel(G4UIcommand* command, const G4String& newValue);
  void EndOfEventAction(G4UIcommand* command, const G4String& newValue);

  std::unique_ptr<G4UIdirectory> fSceneDirectory;
  std::unique_ptr<G4UIcmdWithAString> fCreateCmd;
  std::unique_ptr<G4UIdirectory> fAddDirectory;
  std::unique_ptr<G4UIcommand> fAddVolumeCmd;
  std::unique_ptr<G4UIcommand> fAddAxesCmd;
  std::unique_ptr<G4UIcmdWithAString> fAddTrajectoriesCmd;
  std::unique_ptr<G4UIcmdWithAString> fRemoveModelCmd;
  std::unique_ptr<G4UIcommand> fEndOfEventActionCmd;
  // Numbers the scenes made without a name.
  G4int fSceneCount = 0;
};

#endif

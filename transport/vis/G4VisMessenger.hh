/*
 * Declares a messenger that owns its directories and commands, so that they live as long as it
 * does, and that keeps two running numbers from one /vis/open to the next.
 */
#ifndef G4VisMessenger_hh
#define G4VisMessenger_hh

#include <memory>

#include "G4VVisCommand.hh"

class G4UIcmdWithABool;
class G4UIcmdWithADouble;
class G4UIcmdWithAString;
class G4UIcommand;
class G4UIdirectory;

// /vis/open, /vis/drawVolume, /vis/list, /vis/set/lineWidth,
// /vis/trajectory/store and /vis/sceneHandler/select.
class G4VisMessenger : public G4VVisCommand
{
public:
  explicit G4VisMessenger(G4VisManager* visManager);
  // Defined in the source file, where the command classes are complete; unique_ptr could not
  // delete the types that are only declared above.
  ~G4VisMessenger() override;

  void SetNewValue(G4UIcommand* command, G4String newValue) override;
  G4String GetCurrentValue(G4UIcommand* command) override;

private:
  void Open(G4UIcommand* command, const G4String& newValue);
  void DrawVolume(G4UIcommand* command, const G4String& newValue);
  void List(const G4String& newValue) const;

  // Members are destroyed in reverse order, so commands go before the directory declared above
  // them.
  std::unique_ptr<G4UIdirectory> fVisDirectory;
  std::unique_ptr<G4UIcommand> fOpenCmd;
  std::unique_ptr<G4UIcmdWithAString> fDrawVolumeCmd;
  std::unique_ptr<G4UIcommand> fListCmd;
  std::unique_ptr<G4UIdirectory> fSetDirectory;
  std::unique_ptr<G4UIcmdWithADouble> fLineWidthCmd;
  std::unique_ptr<G4UIdirectory> fTrajectoryDirectory;
  std::unique_ptr<G4UIcmdWithABool> fStoreTrajectoryCmd;
  std::unique_ptr<G4UIdirectory> fSceneHandlerDirectory;
  std::unique_ptr<G4UIcmdWithAString> fSelectSceneHandlerCmd;
  // Number the scene handlers and viewers that /vis/open makes.
  G4int fSceneHandlerCount = 0;
  G4int fViewerCount = 0;
};

#endif

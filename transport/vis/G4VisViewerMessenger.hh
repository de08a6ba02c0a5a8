#ifndef G4VisViewerMessenger_hh
#define G4VisViewerMessenger_hh

#include <memory>

#include "G4VVisCommand.hh"

class G4UIcmdWith3VectorAndUnit;
class G4UIcmdWithABool;
class G4UIcmdWithADouble;
class G4UIcmdWithAString;
class G4UIcommand;
class G4UIdirectory;

// /vis/viewer/: list, select, zoom, refresh, flush and set/ (style,
// background, viewpointThetaPhi, targetPoint, picking). A command naming a
// viewer that does not exist, or needing a current viewer when there is
// none, fails and changes nothing.
class G4VisViewerMessenger : public G4VVisCommand
{
public:
  explicit G4VisViewerMessenger(G4VisManager* visManager);
  ~G4VisViewerMessenger() override;

  void SetNewValue(G4UIcommand* command, G4String newValue) override;
  G4String GetCurrentValue(G4UIcommand* command) override;

private:
  void List(G4UIcommand* command, const G4String& newValue);
  void SetBackground(G4UIcommand* command, const G4String& newValue);

  std::unique_ptr<G4UIdirectory> fViewerDirectory;
  std::unique_ptr<G4UIcommand> fListCmd;
  std::unique_ptr<G4UIcmdWithAString> fSelectCmd;
  std::unique_ptr<G4UIcmdWithADouble> fZoomCmd;
  std::unique_ptr<G4UIcmdWithAString> fRefreshCmd;
  std::unique_ptr<G4UIcmdWithAString> fFlushCmd;
  std::unique_ptr<G4UIdirectory> fSetDirectory;
  std::unique_ptr<G4UIcmdWithAString> fStyleCmd;
  std::unique_ptr<G4UIcommand> fBackgroundCmd;
  std::unique_ptr<G4UIcommand> fViewpointThetaPhiCmd;
  std::unique_ptr<G4UIcmdWith3VectorAndUnit> fTargetPointCmd;
  std::unique_ptr<G4UIcmdWithABool> fPickingCmd;
};

#endif

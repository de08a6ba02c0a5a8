/*
 * Declares a messenger that owns one command for making trajectory models and, for each model
 * made, a small group of commands that belong to it. The unique_ptr members hold types that are
 * only forward-declared here, so the destructor has to be defined where those types are complete.
 */
#ifndef G4VisModelingMessenger_hh
#define G4VisModelingMessenger_hh

#include <memory>
#include <vector>

#include "G4VVisCommand.hh"

class G4TrajectoryDrawByCharge;
class G4UIcmdWithAString;
class G4UIcommand;
class G4UIdirectory;

// /vis/modeling/trajectories/create/drawByCharge, which makes a trajectory
// model (named "drawByCharge-<n>" unless named) and makes it current, and
// each such model's /vis/modeling/trajectories/<name>/set and setRGBA.
class G4VisModelingMessenger : public G4VVisCommand
{
public:
  explicit G4VisModelingMessenger(G4VisManager* visManager);
  ~G4VisModelingMessenger() override;

  void SetNewValue(G4UIcommand* command, G4String newValue) override;

private:
  // The unique_ptr members make an entry movable but not copyable. They are destroyed in reverse
  // order, so both commands go before their directory.
  struct ModelCommands
  {
    // A plain pointer, so destroying the entry does not delete the model.
    G4TrajectoryDrawByCharge* model;
    std::unique_ptr<G4UIdirectory> directory;
    std::unique_ptr<G4UIcommand> setCmd;
    std::unique_ptr<G4UIcommand> setRGBACmd;
  };
  void CreateDrawByCharge(G4UIcommand* command, const G4String& newValue);

  std::unique_ptr<G4UIdirectory> fModelingDirectory;
  std::unique_ptr<G4UIdirectory> fTrajectoriesDirectory;
  std::unique_ptr<G4UIdirectory> fCreateDirectory;
  std::unique_ptr<G4UIcmdWithAString> fCreateDrawByChargeCmd;
  std::vector<ModelCommands> fModels;
  G4int fModelCount = 0;
};

#endif

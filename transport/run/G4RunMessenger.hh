/*
 * Declares the messenger that links the command line to the run manager: it owns the command
 * objects and forwards what is typed, while the settings themselves are kept elsewhere.
 */
#ifndef G4RunMessenger_hh
#define G4RunMessenger_hh

#include <memory>

#include "G4UImessenger.hh"

// Forward declarations are enough because the members are pointers; the destructor is therefore
// defined in the source file.
class G4RunManager;
class G4UIcmdWithABool;
class G4UIcmdWithADoubleAndUnit;
class G4UIcmdWithAString;
class G4UIcmdWithAnInteger;
class G4UIcmdWithoutParameter;
class G4UIcommand;
class G4UIdirectory;

// The /run/, /random/, /event/ and /tracking/ commands.
class G4RunMessenger : public G4UImessenger
{
public:
  explicit G4RunMessenger(G4RunManager* runManager);
  ~G4RunMessenger() override;

  void SetNewValue(G4UIcommand* command, G4String newValue) override;
  G4String GetCurrentValue(G4UIcommand* command) override;

private:
  // Not owned: the run manager owns this messenger, so the pointer stays valid for the messenger's
  // whole life.
  G4RunManager* fRunManager;
  // Members are destroyed in reverse order, and each directory is declared before its commands, so
  // the commands go first. Keep that order when adding one.
  std::unique_ptr<G4UIdirectory> fRunDirectory;
  std::unique_ptr<G4UIcmdWithoutParameter> fInitializeCmd;
  std::unique_ptr<G4UIcommand> fBeamOnCmd;
  std::unique_ptr<G4UIcmdWithADoubleAndUnit> fSetCutCmd;
  std::unique_ptr<G4UIcmdWithoutParameter> fDumpCouplesCmd;
  std::unique_ptr<G4UIcmdWithAnInteger> fVerboseCmd;
  std::unique_ptr<G4UIcmdWithAnInteger> fPrintProgressCmd;
  std::unique_ptr<G4UIcmdWithABool> fBreakAtBeginCmd;
  std::unique_ptr<G4UIcmdWithABool> fBreakAtEndCmd;
  std::unique_ptr<G4UIcmdWithABool> fAbortCmd;
  std::unique_ptr<G4UIcmdWithoutParameter> fAbortEventCmd;
  std::unique_ptr<G4UIcmdWithoutParameter> fGeometryModifiedCmd;
  std::unique_ptr<G4UIcmdWithoutParameter> fReinitializeGeometryCmd;
  std::unique_ptr<G4UIcmdWithoutParameter> fPhysicsModifiedCmd;
  std::unique_ptr<G4UIdirectory> fRandomDirectory;
  std::unique_ptr<G4UIcmdWithAString> fSetSeedsCmd;
  std::unique_ptr<G4UIdirectory> fEventDirectory;
  std::unique_ptr<G4UIcmdWithAnInteger> fEventVerboseCmd;
  std::unique_ptr<G4UIcmdWithoutParameter> fEventAbortCmd;
  std::unique_ptr<G4UIdirectory> fTrackingDirectory;
  std::unique_ptr<G4UIcmdWithAnInteger> fStoreTrajectoryCmd;
  std::unique_ptr<G4UIcmdWithAnInteger> fTrackingVerboseCmd;
};

#endif

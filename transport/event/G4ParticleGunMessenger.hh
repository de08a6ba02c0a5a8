/*
 * Declares the link between the UI and one gun, which creates and owns this object. The messenger
 * owns its commands and keeps plain pointers to the gun and the particle table. The UI calls the
 * two overrides, and SetIon handles the one command with mixed parameters.
 */
#ifndef G4ParticleGunMessenger_hh
#define G4ParticleGunMessenger_hh

#include <memory>

#include "G4UImessenger.hh"

class G4ParticleGun;
class G4ParticleTable;
class G4UIcmdWith3Vector;
class G4UIcmdWith3VectorAndUnit;
class G4UIcmdWithADoubleAndUnit;
class G4UIcmdWithAString;
class G4UIcmdWithAnInteger;
class G4UIcmdWithoutParameter;
class G4UIcommand;
class G4UIdirectory;

// The /gun/ commands of one particle gun.
class G4ParticleGunMessenger : public G4UImessenger
{
public:
  explicit G4ParticleGunMessenger(G4ParticleGun* gun);
  ~G4ParticleGunMessenger() override;

  void SetNewValue(G4UIcommand* command, G4String newValues) override;
  G4String GetCurrentValue(G4UIcommand* command) override;

private:
  void SetIon(const G4String& values);

  // Not owned; the gun must outlive the messenger.
  G4ParticleGun* fGun;
  G4ParticleTable* fParticleTable;
  // Declared before the commands, so it is destroyed after them.
  std::unique_ptr<G4UIdirectory> fDirectory;
  std::unique_ptr<G4UIcmdWithoutParameter> fListCmd;
  std::unique_ptr<G4UIcmdWithAString> fParticleCmd;
  std::unique_ptr<G4UIcmdWith3Vector> fDirectionCmd;
  std::unique_ptr<G4UIcmdWithADoubleAndUnit> fEnergyCmd;
  std::unique_ptr<G4UIcmdWithADoubleAndUnit> fMomentumAmpCmd;
  std::unique_ptr<G4UIcmdWith3VectorAndUnit> fMomentumCmd;
  std::unique_ptr<G4UIcmdWith3VectorAndUnit> fPositionCmd;
  std::unique_ptr<G4UIcmdWithADoubleAndUnit> fTimeCmd;
  std::unique_ptr<G4UIcmdWith3Vector> fPolarizationCmd;
  std::unique_ptr<G4UIcmdWithAnInteger> fNumberCmd;
  std::unique_ptr<G4UIcommand> fIonCmd;
  // True from /gun/particle ion until /gun/particle is given another name; SetIon checks it.
  G4bool fIonSelected = false;
};

#endif

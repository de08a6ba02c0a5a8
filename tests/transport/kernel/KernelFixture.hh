#ifndef KernelFixture_hh
#define KernelFixture_hh

#include <functional>
#include <string>
#include <vector>

#include "G4Event.hh"
#include "G4ParticleGun.hh"
#include "G4RunManager.hh"
#include "G4Step.hh"
#include "G4UserSteppingAction.hh"
#include "G4VDiscreteProcess.hh"
#include "G4VModularPhysicsList.hh"
#include "G4VSensitiveDetector.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4VUserPrimaryGeneratorAction.hh"

class G4VPhysicalVolume;

// Makes a 1 MeV geantino every 30 mm or so, while enabled.
class SecondaryMaker : public G4VDiscreteProcess
{
public:
  SecondaryMaker() : G4VDiscreteProcess("secondaryMaker", fUserDefined) {}
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;
  static G4bool enabled;

protected:
  G4double GetMeanFreePath(const G4Track&, G4double, G4ForceCondition*) override;
};

// One run manager serves every test of the binary, as in a real program: a
// test installs its own geometry and actions and runs.
G4RunManager* TestRunManager();

// Geometry built by a callback, so that each test describes its own.
class LambdaDetector : public G4VUserDetectorConstruction
{
public:
  explicit LambdaDetector(std::function<G4VPhysicalVolume*()> build) : fBuild(std::move(build)) {}
  G4VPhysicalVolume* Construct() override { return fBuild(); }

private:
  std::function<G4VPhysicalVolume*()> fBuild;
};

class GunAction : public G4VUserPrimaryGeneratorAction
{
public:
  GunAction() = default;
  void GeneratePrimaries(G4Event* event) override { gun.GeneratePrimaryVertex(event); }
  G4ParticleGun gun;
};

class LambdaStepping : public G4UserSteppingAction
{
public:
  explicit LambdaStepping(std::function<void(const G4Step*)> f) : fF(std::move(f)) {}
  void UserSteppingAction(const G4Step* step) override { fF(step); }

private:
  std::function<void(const G4Step*)> fF;
};

// Installs geometry, gun and stepping action, initialises and runs n events.
// The fixture owns the gun and stepping action from then on: it deletes each
// when a later call replaces it.
void RunWith(std::function<G4VPhysicalVolume*()> geometry, GunAction* gun,
             G4UserSteppingAction* stepping, G4int events);

#endif

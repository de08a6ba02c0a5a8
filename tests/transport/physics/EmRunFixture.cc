/*
 * Runs small transport simulations for the tests in one run manager, built on first use and shared
 * by the whole process. Run swaps in the caller's geometry, sets up the shared gun, copies the
 * caller's hooks into gHooks and fires the events, while the user actions pass each callback on to
 * the hook that is set. WaterDepthDose scores a depth histogram through such a hook, and
 * EnergyLedger sums up energy from steps and track starts. Gun and hooks are globals, so runs must
 * follow one another and never nest.
 */
#include "EmRunFixture.hh"
#include "EmTestSupport.hh"

#include <algorithm>
#include <cmath>

#include "G4Box.hh"
#include "G4EmStandardPhysics.hh"
#include "G4Event.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4PVPlacement.hh"
#include "G4ParticleGun.hh"
#include "G4ParticleTable.hh"
#include "G4PhysicalConstants.hh"
#include "G4RunManager.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4UserEventAction.hh"
#include "G4UserSteppingAction.hh"
#include "G4UserTrackingAction.hh"
#include "G4VModularPhysicsList.hh"
#include "G4VProcess.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4VUserPrimaryGeneratorAction.hh"
#include "Randomize.hh"

namespace
{
class EmList : public G4VModularPhysicsList
{
public:
  EmList()
  {
    SetVerboseLevel(0);
    RegisterPhysics(new G4EmStandardPhysics(0));
  }
};

class Detector : public G4VUserDetectorConstruction
{
public:
  explicit Detector(std::function<G4VPhysicalVolume*()> build) : fBuild(std::move(build)) {}
  G4VPhysicalVolume* Construct() override { return fBuild(); }

private:
  std::function<G4VPhysicalVolume*()> fBuild;
};

// The actions live as long as the run manager; a run points them at its
// hooks.
EmRun::Hooks gHooks;

class Gun : public G4VUserPrimaryGeneratorAction
{
public:
  void GeneratePrimaries(G4Event* event) override { gun.GeneratePrimaryVertex(event); }
  G4ParticleGun gun;
};

class Stepping : public G4UserSteppingAction
{
public:
  void UserSteppingAction(const G4Step* step) override
  {
    // Calling an empty std::function throws, so a hook left unset is skipped.
    if (gHooks.step) gHooks.step(step);
  }
};

class Tracking : public G4UserTrackingAction
{
public:
  void PreUserTrackingAction(const G4Track* track) override
  {
    if (gHooks.trackStart) gHooks.trackStart(track);
  }
  void PostUserTrackingAction(const G4Track* track) override
  {
    if (gHooks.trackEnd) gHooks.trackEnd(track);
  }
};

class EventEnd : public G4UserEventAction
{
public:
  void EndOfEventAction(const G4Event* event) override
  {
    if (gHooks.eventEnd) gHooks.eventEnd(event);
  }
};

// Null until Manager has run, which is why Run calls Manager before touching the gun.
Gun* gGun = nullptr;
}  // namespace

G4RunManager* EmRun::Manager()
{
  static G4RunManager* manager = [] {
    auto* m = new G4RunManager;
    // The physics list goes in before the gun is made: Geant4 aborts when a primary generator
    // action is constructed without one.
    m->SetUserInitialization(new EmList);
    gGun = new Gun;
    m->SetUserAction(gGun);
    m->SetUserAction(new Stepping);
    m->SetUserAction(new Tracking);
    m->SetUserAction(new EventEnd);
    return m;
  }();
  return manager;
}

G4VPhysicalVolume* EmRun::BoxInWorld(const G4String& material, const G4ThreeVector& halfSizes)
{
  G4NistManager* nist = G4NistManager::Instance();
  // The world reaches 2 m either side of the origin, so the target's half sizes and the beam's
  // start must stay within that.
  auto* worldLV = new G4LogicalVolume(new G4Box("World", 2 * m, 2 * m, 2 * m),
                                      nist->FindOrBuildMaterial("G4_Galactic"), "World");
  auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
  auto* targetLV =
    new G4LogicalVolume(new G4Box("Target", halfSizes.x(), halfSizes.y(), halfSizes.z()),
                        nist->FindOrBuildMaterial(material), "Target");
  new G4PVPlacement(nullptr, G4ThreeVector(), targetLV, "Target", worldLV, false, 0);
  return world;
}

void EmRun::Run(std::function<G4VPhysicalVolume*()> geometry, const Beam& beam, G4int events,
                const Hooks& hooks, long seed)
{
  G4RunManager* manager = Manager();
  manager->SetUserInitialization(new Detector(std::move(geometry)));
  // Makes Initialize call the new detector's Construct; otherwise a later run would keep the
  // previous geometry.
  manager->ReinitializeGeometry();
  manager->Initialize();
  gGun->gun.SetParticleDefinition(G4ParticleTable::GetParticleTable()->FindParticle(beam.particle));
  gGun->gun.SetParticleEnergy(beam.energy);
  gGun->gun.SetParticlePosition(beam.position);
  gGun->gun.SetParticleMomentumDirection(beam.direction);
  gHooks = hooks;
  // Seeding just before the events makes a run's random sequence independent of the runs before
  // it.
  G4Random::setTheSeed(seed);
  manager->BeamOn(events);
  // Hooks may hold references to the caller's locals, as in WaterDepthDose, so they must not
  // outlive the run.
  gHooks = Hooks();
}

void EmRun::EnergyLedger::Step(const G4Step* step)
{
  deposited += step->GetTotalEnergyDeposit();
  const G4StepPoint* post = step->GetPostStepPoint();
  // A null volume after the step means the particle has left the world.
  if (post->GetPhysicalVolume() == nullptr) escaped += post->GetKineticEnergy();
  const G4VProcess* process = post->GetProcessDefinedStep();
  if (step->GetTrack()->GetDefinition()->GetPDGEncoding() == -11 && process != nullptr &&
      process->GetProcessName() == "annihil" && step->GetTrack()->GetTrackStatus() == fStopAndKill)
    ++positronsAnnihilated;
}

void EmRun::EnergyLedger::TrackStart(const G4Track* track)
{
  if (track->GetParentID() > 0 && track->GetDefinition()->GetPDGEncoding() == -11) ++positronsMade;
}

// A positron made but not annihilated adds 1.022 MeV, the rest energy of its pair; once
// annihilated it adds nothing, as the photons carry that energy. A primary positron is not counted
// as made, so its annihilation subtracts 1.022 MeV and leaves its kinetic energy.
G4double EmRun::EnergyLedger::Balance() const
{
  return deposited + escaped +
         2. * CLHEP::electron_mass_c2 * static_cast<G4double>(positronsMade - positronsAnnihilated);
}

std::vector<G4double> EmRun::WaterDepthDose(const G4String& particle, G4double energy,
                                            G4double depth, G4double halfWidth, G4double bin,
                                            G4int events, long seed)
{
  const G4double half = 0.5 * depth;
  // The bin count is truncated: 70 mm in 0.5 mm bins gives 140.
  std::vector<G4double> dose(static_cast<std::size_t>(depth / bin), 0.);
  Hooks hooks;
  // The box is centred on the origin, so adding half turns z into depth below the entrance face:
  // with 70 mm of water, z = -35 mm is depth 0.
  hooks.step = [&dose, half, bin](const G4Step* step) {
    EmTest::DepositOverDepth(dose, bin, step->GetPreStepPoint()->GetPosition().z() + half,
                             step->GetPostStepPoint()->GetPosition().z() + half,
                             step->GetTotalEnergyDeposit());
  };
  Beam beam;
  beam.particle = particle;
  beam.energy = energy;
  beam.position = G4ThreeVector(0, 0, -half - 1 * mm);
  Run([half, halfWidth] { return BoxInWorld("G4_WATER", G4ThreeVector(halfWidth, halfWidth, half)); },
      beam, events, hooks, seed);
  return dose;
}

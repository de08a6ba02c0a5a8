/*
 * Runs decay events of one chosen particle in a Geant4 vacuum world and records what their tracks
 * did. RunDecays builds the run manager on first use, sets the gun, empties the shared event list
 * and starts the beam. The event action then opens a record, the tracking action fills in its
 * tracks and the stepping action adds deposits, always in the newest entry of that list.
 */
#include "DecayRunFixture.hh"

#include <cfloat>

#include "../kernel/KernelFixture.hh"
#include "G4Box.hh"
#include "G4DecayPhysics.hh"
#include "G4Event.hh"
#include "G4GenericIon.hh"
#include "G4IonTable.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4PVPlacement.hh"
#include "G4ProcessManager.hh"
#include "G4RadioactiveDecayPhysics.hh"
#include "G4RunManager.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4UserEventAction.hh"
#include "G4UserTrackingAction.hh"
#include "G4VModularPhysicsList.hh"

G4bool IonStopper::enabled = true;

// Zero makes this process win the step before the ion moves, while DBL_MAX keeps it from limiting
// one. An ion already at rest gets DBL_MAX, so it is not stopped twice.
G4double IonStopper::PostStepGetPhysicalInteractionLength(const G4Track& track, G4double,
                                                          G4ForceCondition* condition)
{
  *condition = NotForced;
  return enabled && track.GetKineticEnergy() > 0.0 ? 0.0 : DBL_MAX;
}

G4VParticleChange* IonStopper::PostStepDoIt(const G4Track& track, const G4Step&)
{
  // The kinetic energy becomes a local deposit, so DepositCounter still counts it. The track is
  // not killed here, which leaves the ion free to decay at rest.
  aParticleChange.Initialize(track);
  aParticleChange.ProposeEnergy(0.0);
  aParticleChange.ProposeLocalEnergyDeposit(track.GetKineticEnergy());
  return &aParticleChange;
}

G4double IonStopper::GetMeanFreePath(const G4Track&, G4double, G4ForceCondition*)
{
  return DBL_MAX;
}

namespace
{
class DecayTestList : public G4VModularPhysicsList
{
public:
  DecayTestList()
  {
    SetVerboseLevel(0);
    RegisterPhysics(new G4DecayPhysics(0));
    RegisterPhysics(new G4RadioactiveDecayPhysics(0));
  }
  void ConstructProcess() override
  {
    G4VModularPhysicsList::ConstructProcess();
    // Ions share GenericIon's process manager, so one stopper added here serves them.
    G4GenericIon::Definition()->GetProcessManager()->AddDiscreteProcess(new IonStopper);
  }
};

G4VPhysicalVolume* VacuumWorld()
{
  G4Material* vacuum = G4NistManager::Instance()->FindOrBuildMaterial("G4_Galactic");
  auto* box = new G4Box("World", 3 * km, 3 * km, 3 * km);
  auto* logical = new G4LogicalVolume(box, vacuum, "World");
  return new G4PVPlacement(nullptr, G4ThreeVector(), logical, "World", nullptr, false, 0);
}

std::vector<DecayEvent>& Events()
{
  static std::vector<DecayEvent> events;
  return events;
}

// The electron lepton number of a particle.
G4int ElectronLeptonNumber(const G4ParticleDefinition* particle)
{
  const G4int code = particle->GetPDGEncoding();
  if (code == 11 || code == 12) return 1;
  if (code == -11 || code == -12) return -1;
  return 0;
}

class EventOpener : public G4UserEventAction
{
public:
  void BeginOfEventAction(const G4Event*) override { Events().emplace_back(); }
};

class Recorder : public G4UserTrackingAction
{
public:
  void PreUserTrackingAction(const G4Track* track) override
  {
    DecayEvent& event = Events().back();
    const auto index = static_cast<std::size_t>(track->GetTrackID() - 1);
    // Track IDs start at 1 but need not arrive in order: if ID 3 starts before ID 2, the list
    // grows to three and entry 1 keeps its defaults until then. Take references only after the
    // resize, which may move the entries.
    if (event.tracks.size() <= index) event.tracks.resize(index + 1);
    DecayTrack& t = event.tracks[index];
    t.parent = track->GetParentID();
    t.particle = track->GetDefinition();
    t.creator = track->GetCreatorProcess();
    t.startKinetic = track->GetKineticEnergy();
    t.startTime = track->GetGlobalTime();
    t.startPosition = track->GetPosition();
    // Beta decay adds 1 for the e- and -1 for the anti_nu_e and so cancels; a lone conversion
    // electron or capture nu_e leaves 1.
    if (t.parent == 0)
      event.in += track->GetTotalEnergy();
    else
      event.electronsFromAtoms += ElectronLeptonNumber(t.particle);
  }
  void PostUserTrackingAction(const G4Track* track) override
  {
    DecayEvent& event = Events().back();
    DecayTrack& t = event.tracks[static_cast<std::size_t>(track->GetTrackID() - 1)];
    t.endKinetic = track->GetKineticEnergy();
    t.endTime = track->GetGlobalTime();
    t.endPosition = track->GetPosition();
    t.length = track->GetTrackLength();
    const G4Step* step = track->GetStep();
    t.endProcess = step->GetPostStepPoint()->GetProcessDefinedStep();
    // A decay process that ends a track without making daughters passes no energy on, so such a
    // track must still count in out.
    t.decayed = t.endProcess != nullptr && t.endProcess->GetProcessType() == fDecay &&
                step->GetNumberOfSecondariesInCurrentStep() > 0;
    if (!t.decayed) event.out += track->GetTotalEnergy();
  }
};

class DepositCounter : public G4UserSteppingAction
{
public:
  void UserSteppingAction(const G4Step* step) override
  {
    Events().back().out += step->GetTotalEnergyDeposit();
  }
};

GunAction* gGun = nullptr;
}  // namespace

G4RunManager* DecayRunManager()
{
  // The initialiser runs once, on the first call, because a process may hold just one
  // G4RunManager.
  static G4RunManager* manager = [] {
    auto* m = new G4RunManager;
    m->SetUserInitialization(new DecayTestList);
    // An ion made before the processes are: it must be given them too.
    G4IonTable::GetIonTable()->GetIon(55, 137, 0.0);
    m->SetUserInitialization(new LambdaDetector(VacuumWorld));
    gGun = new GunAction;
    m->SetUserAction(gGun);
    m->SetUserAction(new EventOpener);
    m->SetUserAction(new Recorder);
    m->SetUserAction(new DepositCounter);
    m->Initialize();
    return m;
  }();
  return manager;
}

const std::vector<DecayEvent>& RunDecays(G4ParticleDefinition* particle, G4double kineticEnergy,
                                         G4int events)
{
  G4RunManager* manager = DecayRunManager();
  gGun->gun.SetParticleDefinition(particle);
  gGun->gun.SetParticleEnergy(kineticEnergy);
  gGun->gun.SetParticlePosition(G4ThreeVector());
  gGun->gun.SetParticleMomentumDirection(G4ThreeVector(0, 0, 1));
  Events().clear();
  Events().reserve(static_cast<std::size_t>(events));
  manager->BeamOn(events);
  // This is the shared list itself: the next call clears it, and references into the earlier run
  // die with it.
  return Events();
}

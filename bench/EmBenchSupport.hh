/*
 * Prepare builds the run manager, geometry, beam and step counter in the order the kernel needs,
 * fires a warm-up run, and hands back a Setup of plain pointers. RunBatches then times repeated
 * BeamOn calls and turns the counters filled during tracking into rates and per-event figures.
 * Those counters are never reset, so each measurement works with differences from its own start.
 * Nothing here deletes what Prepare allocates, so a caller can keep its Setup for the life of the
 * program.
 */
#ifndef EmBenchSupport_hh
#define EmBenchSupport_hh

// What the electromagnetic benchmarks share: a run manager with the
// standard electromagnetic physics, a box of one material in a vacuum world,
// a gun, a stepping action that counts charged-particle steps, and a simple
// sensitive detector that records one pooled hit per energy deposit.

#include <benchmark/benchmark.h>

#include "G4Allocator.hh"
#include "G4Box.hh"
#include "G4EmStandardPhysics.hh"
#include "G4Event.hh"
#include "G4HCofThisEvent.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4PVPlacement.hh"
#include "G4ParticleGun.hh"
#include "G4ParticleTable.hh"
#include "G4RunManager.hh"
#include "G4SDManager.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4THitsCollection.hh"
#include "G4Track.hh"
#include "G4UserSteppingAction.hh"
#include "G4VHit.hh"
#include "G4VModularPhysicsList.hh"
#include "G4VSensitiveDetector.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4VUserPrimaryGeneratorAction.hh"
#include "Randomize.hh"

namespace EmBench
{
class DepositHit : public G4VHit
{
public:
  DepositHit(G4double edep, const G4ThreeVector& position, G4double time, G4int track)
    : fEdep(edep), fPosition(position), fTime(time), fTrack(track)
  {}
  // The size argument is ignored because a pool slot holds exactly one DepositHit; a derived class
  // with more members would need its own allocator.
  void* operator new(std::size_t) { return Pool().MallocSingle(); }
  void operator delete(void* hit) { Pool().FreeSingle(static_cast<DepositHit*>(hit)); }
  // One pool, created at the first hit, serves both operator new and operator delete, so a freed
  // slot returns to the place it came from.
  static G4Allocator<DepositHit>& Pool()
  {
    static G4Allocator<DepositHit> pool;
    return pool;
  }

private:
  G4double fEdep;
  G4ThreeVector fPosition;
  G4double fTime;
  G4int fTrack;
};

using DepositCollection = G4THitsCollection<DepositHit>;

class DepositSD : public G4VSensitiveDetector
{
public:
  DepositSD() : G4VSensitiveDetector("deposits") { collectionName.push_back("hits"); }
  void Initialize(G4HCofThisEvent* hce) override
  {
    // Each event gets a new collection. The event's G4HCofThisEvent owns it once it is added, so
    // fHits must not be used after that event is gone.
    fHits = new DepositCollection(SensitiveDetectorName, collectionName[0]);
    // The ID is looked up by detector and collection name, which works only after the detector is
    // registered with G4SDManager, as ConstructSDandField does.
    hce->AddHitsCollection(GetCollectionID(0), fHits);
  }
  G4bool ProcessHits(G4Step* step, G4TouchableHistory*) override
  {
    const G4double edep = step->GetTotalEnergyDeposit();
    // Steps that deposit nothing leave no hit, so hitsMade counts deposits and not steps.
    if (edep <= 0.) return false;
    const G4StepPoint* post = step->GetPostStepPoint();
    // The collection owns the hit and deletes it with itself, which returns the slot to the pool.
    // Position and time are those of the end of the step.
    fHits->insert(new DepositHit(edep, post->GetPosition(), post->GetGlobalTime(),
                                 step->GetTrack()->GetTrackID()));
    ++hitsMade;
    return true;
  }
  long hitsMade = 0;

private:
  DepositCollection* fHits = nullptr;
};

class Detector : public G4VUserDetectorConstruction
{
public:
  // The material name is kept as a pointer, so it must stay valid until Construct has run; a
  // string literal does.
  Detector(const char* material, const G4ThreeVector& halfSizes, G4bool sensitive)
    : fMaterial(material), fHalf(halfSizes), fSensitive(sensitive)
  {}
  G4VPhysicalVolume* Construct() override
  {
    G4NistManager* nist = G4NistManager::Instance();
    auto* worldLV = new G4LogicalVolume(new G4Box("World", 1 * m, 1 * m, 1 * m),
                                        nist->FindOrBuildMaterial("G4_Galactic"), "World");
    auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
    // G4Box takes half lengths: halfSizes of 10, 10 and 1 cm give a slab 20 cm wide and 2 cm
    // thick. The box and the gun 1 mm in front of it must fit in the world, which reaches 1 m from
    // the centre.
    target = new G4LogicalVolume(new G4Box("Target", fHalf.x(), fHalf.y(), fHalf.z()),
                                 nist->FindOrBuildMaterial(fMaterial), "Target");
    new G4PVPlacement(nullptr, G4ThreeVector(), target, "Target", worldLV, false, 0);
    return world;
  }
  // The kernel calls this after Construct, so target is already set. Without a sensitive detector
  // sd stays null, and RunBatches tests for that.
  void ConstructSDandField() override
  {
    if (!fSensitive) return;
    sd = new DepositSD;
    G4SDManager::GetSDMpointer()->AddNewDetector(sd);
    target->SetSensitiveDetector(sd);
  }
  G4LogicalVolume* target = nullptr;
  DepositSD* sd = nullptr;

private:
  const char* fMaterial;
  G4ThreeVector fHalf;
  G4bool fSensitive;
};

class Gun : public G4VUserPrimaryGeneratorAction
{
public:
  void GeneratePrimaries(G4Event* event) override { gun.GeneratePrimaryVertex(event); }
  G4ParticleGun gun;
};

class StepCounter : public G4UserSteppingAction
{
public:
  void UserSteppingAction(const G4Step* step) override
  {
    // The charge is read at the start of the step, so the step is classed by the state in which
    // the particle travelled it.
    if (step->GetPreStepPoint()->GetCharge() != 0.) ++charged;
    ++all;
  }
  long charged = 0;
  long all = 0;
};

class List : public G4VModularPhysicsList
{
public:
  List()
  {
    SetVerboseLevel(0);
    RegisterPhysics(new G4EmStandardPhysics(0));
  }
};

struct Setup
{
  G4RunManager* manager;
  Detector* detector;
  StepCounter* steps;
  Gun* gun;

  // Changes particle and energy only; position and direction stay as Prepare set them, and no new
  // initialisation is asked for.
  void Beam(const char* particle, G4double energy) const
  {
    gun->gun.SetParticleDefinition(G4ParticleTable::GetParticleTable()->FindParticle(particle));
    gun->gun.SetParticleEnergy(energy);
  }
};

// One run manager per program: a benchmark program is one beam on one box.
// The beam starts 1 mm before the box's -z face, along +z.
inline Setup Prepare(const char* material, const G4ThreeVector& halfSizes, G4bool sensitive,
                     const char* particle, G4double energy)
{
  auto* manager = new G4RunManager;
  // The physics list goes in first because the gun and the FindParticle call below need the
  // particles it defines.
  manager->SetUserInitialization(new List);
  auto* detector = new Detector(material, halfSizes, sensitive);
  manager->SetUserInitialization(detector);
  auto* gun = new Gun;
  gun->gun.SetParticleDefinition(G4ParticleTable::GetParticleTable()->FindParticle(particle));
  gun->gun.SetParticleEnergy(energy);
  // A half length of 5 cm puts the start at z = -51 mm, in the vacuum, so the beam enters through
  // the face.
  gun->gun.SetParticlePosition(G4ThreeVector(0, 0, -halfSizes.z() - 1 * mm));
  gun->gun.SetParticleMomentumDirection(G4ThreeVector(0, 0, 1));
  manager->SetUserAction(gun);
  auto* steps = new StepCounter;
  manager->SetUserAction(steps);
  // Construct and ConstructSDandField run in here, so detector->sd has its final value before the
  // Setup is returned.
  manager->Initialize();
  G4Random::setTheSeed(20240611);
  // Tables are built at the first BeamOn; keep that out of the timing.
  manager->BeamOn(10);
  return {manager, detector, steps, gun};
}

// Runs batches of events and reports events and charged steps per second
// and the time per event.
inline void RunBatches(benchmark::State& state, const Setup& setup, G4int eventsPerBatch)
{
  // The totals already hold the warm-up events and any earlier call, and the library may call a
  // benchmark several times while it settles the iteration count.
  const long stepsBefore = setup.steps->charged;
  const long hitsBefore = setup.detector->sd != nullptr ? setup.detector->sd->hitsMade : 0;
  long events = 0;
  for (auto _ : state) {
    setup.manager->BeamOn(eventsPerBatch);
    events += eventsPerBatch;
  }
  const auto steps = static_cast<double>(setup.steps->charged - stepsBefore);
  state.counters["events/s"] =
    benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
  state.counters["charged steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
  // kIsRate divides by the measured time and kInvert takes the reciprocal: 1000 events in 2 s give
  // 500 per second, and inverted 0.002 s per event.
  state.counters["time/event"] = benchmark::Counter(
    static_cast<double>(events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["charged steps/event"] = steps / static_cast<double>(events);
  if (setup.detector->sd != nullptr)
    state.counters["hits/event"] =
      static_cast<double>(setup.detector->sd->hitsMade - hitsBefore) / static_cast<double>(events);
}
}  // namespace EmBench

#endif

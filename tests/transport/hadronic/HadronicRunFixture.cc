/*
 * Gives tests one run manager and one particle gun for the whole process, and runs events in
 * whatever geometry a test supplies. The manager is built on first use, and each RunEvents call
 * then puts a new detector and the caller's actions on it before starting the beam. RunEvents sets
 * up no gun, so a test that wants events calls Gun first.
 */
#include "HadronicRunFixture.hh"

#include "../kernel/FixtureActions.hh"
#include "G4Box.hh"
#include "G4HadronElasticPhysics.hh"
#include "G4HadronInelasticPhysics.hh"
#include "G4IonBinaryCascadePhysics.hh"
#include "G4IonTable.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4OpticalPhysics.hh"
#include "G4PVPlacement.hh"
#include "G4SystemOfUnits.hh"

namespace
{
class HadronicTestList : public G4VModularPhysicsList
{
public:
  HadronicTestList()
  {
    SetVerboseLevel(0);
    RegisterPhysics(new G4HadronElasticPhysics(0));
    RegisterPhysics(new G4HadronInelasticPhysics(0));
    RegisterPhysics(new G4IonBinaryCascadePhysics(0));
    RegisterPhysics(new G4OpticalPhysics(0));
  }
};

// Holds the ion in a function-local static and returns a reference to the pointer, so the
// manager's setup can fill it in and IonMadeBeforePhysics can read it later.
G4ParticleDefinition*& EarlyIon()
{
  static G4ParticleDefinition* ion = nullptr;
  return ion;
}
}  // namespace

G4RunManager* TestRunManager()
{
  static G4RunManager* manager = [] {
    auto* m = new G4RunManager;
    // The ion (Z = 10, A = 22) has to be requested before the physics list is handed over.
    // Swapping the two steps would defeat IonMadeBeforePhysics.
    EarlyIon() = G4IonTable::GetIonTable()->GetIon(10, 22);
    m->SetUserInitialization(new HadronicTestList);
    return m;
  }();
  return manager;
}

G4ParticleDefinition* IonMadeBeforePhysics()
{
  // Forces the setup that creates the ion; without it a first call would return null.
  TestRunManager();
  return EarlyIon();
}

GunAction* Gun(G4ParticleDefinition* particle, G4double energy, const G4ThreeVector& position,
               const G4ThreeVector& direction)
{
  // The gun is created and registered once. Later calls only change its settings, so every caller
  // gets the same object and the last call before a run decides what is fired.
  static GunAction* const gun = [] {
    auto* g = new GunAction;
    TestRunManager()->SetUserAction(g);
    return g;
  }();
  gun->gun.SetParticleDefinition(particle);
  gun->gun.SetParticleEnergy(energy);
  gun->gun.SetParticlePosition(position);
  gun->gun.SetParticleMomentumDirection(direction);
  // Reset on each call, since a polarization set by an earlier test would otherwise carry over.
  gun->gun.SetParticlePolarization(G4ThreeVector());
  return gun;
}

void RunEvents(std::function<G4VPhysicalVolume*()> geometry, G4UserSteppingAction* stepping,
               G4UserTrackingAction* tracking, G4int events, G4UserEventAction* event)
{
  G4RunManager* manager = TestRunManager();
  manager->SetUserInitialization(new LambdaDetector(std::move(geometry)));
  // Marks the geometry for rebuilding, so that Initialize below constructs the new detector even
  // after earlier runs.
  manager->ReinitializeGeometry();
  // Static, so that what was installed is still known on the next call.
  static G4UserSteppingAction* installedStepping = nullptr;
  static G4UserTrackingAction* installedTracking = nullptr;
  static G4UserEventAction* installedEvent = nullptr;
  InstallFixtureAction(manager, stepping, installedStepping);
  InstallFixtureAction(manager, tracking, installedTracking);
  InstallFixtureAction(manager, event, installedEvent);
  manager->Initialize();
  manager->BeamOn(events);
}

void PreparePhysics()
{
  // Zero events: the call goes through initialization with a simple water box, and needs no gun.
  RunEvents([] { return BoxInWorld(G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER"),
                                   G4ThreeVector(1. * m, 1. * m, 1. * m), 2. * m); },
            nullptr, nullptr, 0);
}

// Sizes are half lengths, as G4Box takes them: 1 m each way gives a 2 m cube, centred in the
// world. Each half width must stay within worldHalfWidth, because no overlap check is requested.
G4VPhysicalVolume* BoxInWorld(G4Material* material, const G4ThreeVector& halfWidths,
                              G4double worldHalfWidth, G4Material* worldMaterial)
{
  if (worldMaterial == nullptr)
    worldMaterial = G4NistManager::Instance()->FindOrBuildMaterial("G4_Galactic");
  auto* worldLV = new G4LogicalVolume(
    new G4Box("World", worldHalfWidth, worldHalfWidth, worldHalfWidth), worldMaterial, "World");
  auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
  auto* boxLV = new G4LogicalVolume(
    new G4Box("Target", halfWidths.x(), halfWidths.y(), halfWidths.z()), material, "Target");
  new G4PVPlacement(nullptr, G4ThreeVector(), boxLV, "Target", worldLV, false, 0);
  return world;
}

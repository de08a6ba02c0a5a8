#include <gtest/gtest.h>

#include <memory>

#include "G4Box.hh"
#include "G4Geantino.hh"
#include "G4LogicalVolume.hh"
#include "G4NavigationHistory.hh"
#include "G4Navigator.hh"
#include "G4NistManager.hh"
#include "G4PVPlacement.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4TransportationManager.hh"
#include "G4UserTrackingAction.hh"
#include "G4VTouchable.hh"
#include "KernelFixture.hh"

namespace
{
// One "Module" placed twice (copies 0 and 1, at z = -30 and +30 cm), each
// holding the same "Core" placement: the two cores differ only in the copy
// of the level above them.
G4VPhysicalVolume* TwoModules()
{
  G4Material* vacuum = G4NistManager::Instance()->FindOrBuildMaterial("G4_Galactic");
  auto* worldLV = new G4LogicalVolume(new G4Box("World", 1 * m, 1 * m, 1 * m), vacuum, "World");
  auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
  auto* moduleLV =
    new G4LogicalVolume(new G4Box("Module", 10 * cm, 10 * cm, 10 * cm), vacuum, "Module");
  new G4PVPlacement(nullptr, G4ThreeVector(0, 0, -30 * cm), moduleLV, "Module", worldLV, false, 0);
  new G4PVPlacement(nullptr, G4ThreeVector(0, 0, 30 * cm), moduleLV, "Module", worldLV, false, 1);
  auto* coreLV = new G4LogicalVolume(new G4Box("Core", 2 * cm, 2 * cm, 2 * cm), vacuum, "Core");
  new G4PVPlacement(nullptr, G4ThreeVector(), coreLV, "Core", moduleLV, false, 5);
  return world;
}

// Two geantinos per event, one at the centre of each core. The one in the
// second module has no energy: it ends where it starts, before the other is
// tracked (the last one stacked is tracked first).
class TwoCores : public GunAction
{
public:
  TwoCores()
  {
    gun.SetParticleDefinition(G4Geantino::Definition());
    gun.SetParticleMomentumDirection(G4ThreeVector(1, 0, 0));
  }
  void GeneratePrimaries(G4Event* event) override
  {
    gun.SetParticleEnergy(1 * MeV);
    gun.SetParticlePosition(G4ThreeVector(0, 0, -30 * cm));
    gun.GeneratePrimaryVertex(event);
    gun.SetParticleEnergy(0.);
    gun.SetParticlePosition(G4ThreeVector(0, 0, 30 * cm));
    gun.GeneratePrimaryVertex(event);
  }
};

// After each track the navigator is sent to the start of the other core, as
// user code that locates points with the tracking navigator would.
class MoveNavigator : public G4UserTrackingAction
{
public:
  void PostUserTrackingAction(const G4Track* track) override
  {
    const G4double z = track->GetVertexPosition().z() < 0. ? 30 * cm : -30 * cm;
    G4TransportationManager::GetTransportationManager()
      ->GetNavigatorForTracking()
      ->LocateGlobalPointAndSetup(G4ThreeVector(0, 0, z), nullptr, false);
  }
};
}  // namespace

// A new track starts where the last one ended, or elsewhere: its first step
// must name its own place however the navigator was left, down to the copy
// of every level above its volume.
TEST(TrackStart, FirstStepNamesTheTracksOwnPlace)
{
  for (const G4bool moveNavigator : {false, true}) {
    G4int starts = 0;
    G4int module = -1;  // the copy of the level above Core
    G4double localZ = 1.;
    auto mover = std::make_unique<MoveNavigator>();
    if (moveNavigator) TestRunManager()->SetUserAction(mover.get());
    RunWith(TwoModules, new TwoCores,
            new LambdaStepping([&](const G4Step* step) {
              if (step->GetTrack()->GetCurrentStepNumber() != 1) return;
              ++starts;
              const G4StepPoint* pre = step->GetPreStepPoint();
              const G4VTouchable* touchable = pre->GetTouchable();
              EXPECT_EQ(touchable->GetVolume()->GetName(), "Core");
              module = touchable->GetCopyNumber(1);
              localZ =
                touchable->GetHistory()->GetTopTransform().TransformPoint(pre->GetPosition()).z();
            }),
            1);
    TestRunManager()->SetUserAction(static_cast<G4UserTrackingAction*>(nullptr));
    EXPECT_EQ(starts, 1) << moveNavigator;
    EXPECT_EQ(module, 0) << moveNavigator;
    EXPECT_NEAR(localZ, 0., 1e-9) << moveNavigator;
  }
}

namespace
{
// Two boxes side by side in the world, sharing the face x = 0: "Left" from
// -10 to 0 cm, "Right" from 0 to 10 cm.
G4VPhysicalVolume* TwoBoxesSharingAFace()
{
  G4Material* vacuum = G4NistManager::Instance()->FindOrBuildMaterial("G4_Galactic");
  auto* worldLV = new G4LogicalVolume(new G4Box("World", 1 * m, 1 * m, 1 * m), vacuum, "World");
  auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
  auto* boxLV = new G4LogicalVolume(new G4Box("Half", 5 * cm, 5 * cm, 5 * cm), vacuum, "Half");
  new G4PVPlacement(nullptr, G4ThreeVector(-5 * cm, 0, 0), boxLV, "Left", worldLV, false, 0);
  new G4PVPlacement(nullptr, G4ThreeVector(5 * cm, 0, 0), boxLV, "Right", worldLV, false, 0);
  return world;
}

// A geantino with no energy at the centre of Left, tracked first (it is
// stacked last) and ending where it starts, so that the navigator is left
// in Left; then the geantino under test.
class AfterOneInLeft : public GunAction
{
public:
  AfterOneInLeft(const G4ThreeVector& position, const G4ThreeVector& direction)
    : fPosition(position), fDirection(direction)
  {
    gun.SetParticleDefinition(G4Geantino::Definition());
  }
  void GeneratePrimaries(G4Event* event) override
  {
    gun.SetParticleEnergy(1 * MeV);
    gun.SetParticlePosition(fPosition);
    gun.SetParticleMomentumDirection(fDirection);
    gun.GeneratePrimaryVertex(event);
    gun.SetParticleEnergy(0.);
    gun.SetParticlePosition(G4ThreeVector(-5 * cm, 0, 0));
    gun.GeneratePrimaryVertex(event);
  }

private:
  G4ThreeVector fPosition;
  G4ThreeVector fDirection;
};
}  // namespace

// A track that starts where the navigator was left is taken there without a
// search only when its start lies inside that volume: on a face its
// direction decides the side, and a start outside is searched for.
TEST(TrackStart, StartNearTheLastTracksVolumeIsLocatedByPointAndDirection)
{
  struct Case
  {
    G4ThreeVector position;
    G4ThreeVector direction;
    const char* volume;
  };
  const Case cases[] = {
    {G4ThreeVector(-2 * cm, 1 * cm, 0), G4ThreeVector(1, 0, 0), "Left"},
    {G4ThreeVector(0, 1 * cm, 0), G4ThreeVector(1, 0, 0), "Right"},
    {G4ThreeVector(0, 1 * cm, 0), G4ThreeVector(-1, 0, 0), "Left"},
    {G4ThreeVector(-10 * cm, 0, 0), G4ThreeVector(-1, 0, 0), "World"},
    {G4ThreeVector(-30 * cm, 0, 0), G4ThreeVector(1, 0, 0), "World"},
    {G4ThreeVector(3 * cm, 0, 0), G4ThreeVector(-1, 0, 0), "Right"},
  };
  for (const Case& c : cases) {
    G4int starts = 0;
    G4String volume;
    RunWith(TwoBoxesSharingAFace, new AfterOneInLeft(c.position, c.direction),
            new LambdaStepping([&](const G4Step* step) {
              if (step->GetTrack()->GetCurrentStepNumber() != 1) return;
              ++starts;
              volume = step->GetPreStepPoint()->GetTouchable()->GetVolume()->GetName();
            }),
            1);
    EXPECT_EQ(starts, 1) << c.position;
    EXPECT_EQ(volume, G4String(c.volume)) << c.position << " " << c.direction;
  }
}

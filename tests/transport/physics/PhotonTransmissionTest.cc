/*
 * Fires photons at a water slab and compares the share that crosses untouched with exp(-mu x). The
 * step hook follows the primary and counts clean exits, the event hook clears the per-event flag,
 * and after the run mu is read from the tables to form the expected value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4EmTablesManager.hh"
#include "G4Event.hh"
#include "G4Material.hh"
#include "G4MaterialCutsCouple.hh"
#include "G4NistManager.hh"
#include "G4ProductionCutsTable.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VProcess.hh"

// A narrow beam of 662 keV photons through 10 cm of water: the fraction
// that crosses without any interaction is exp(-mu x) with mu from the
// tables the processes read, and mu is XCOM's.
TEST(PhotonTransmission, UncollidedFractionFollowsAttenuation)
{
  const G4double energy = 661.66 * keV;
  const G4double half = 5 * cm;
  const G4int events = 20000;
  G4int uncollided = 0;
  // Lives across the steps of one event, so an early interaction still disqualifies a later exit;
  // eventEnd must reset it or one collision would spoil the events after it.
  G4bool collided = false;
  EmRun::Hooks hooks;
  hooks.step = [&](const G4Step* step) {
    if (step->GetTrack()->GetTrackID() != 1) return;
    const G4StepPoint* post = step->GetPostStepPoint();
    const G4VProcess* process = post->GetProcessDefinedStep();
    // Set before the exit test below, so a photon that interacts in this very step is not counted.
    if (process != nullptr && process->GetProcessName() != "Transportation") collided = true;
    const G4VPhysicalVolume* volume = step->GetPreStepPoint()->GetPhysicalVolume();
    // Requiring z = +half accepts the far face only; leaving by a side or the entry face does not
    // count.
    if (!collided && volume != nullptr && volume->GetName() == "Target" &&
        post->GetStepStatus() == fGeomBoundary && std::abs(post->GetPosition().z() - half) < 1e-6)
      ++uncollided;
  };
  hooks.eventEnd = [&collided](const G4Event*) { collided = false; };
  EmRun::Beam beam;
  beam.energy = energy;
  beam.position = G4ThreeVector(0, 0, -half - 1 * cm);
  EmRun::Run(
    [half] { return EmRun::BoxInWorld("G4_WATER", G4ThreeVector(20 * cm, 20 * cm, half)); }, beam,
    events, hooks, 662);

  const G4Material* water = G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  const auto couple = static_cast<std::size_t>(
    G4ProductionCutsTable::GetProductionCutsTable()->GetMaterialCutsCouple(water)->GetIndex());
  const G4double mu =
    G4EmTablesManager::Instance()->GetTables().GetPhotonTotalCrossSection(couple, energy);
  EXPECT_NEAR(mu / water->GetDensity() / (cm2 / g), 0.0857, 0.0857 * 0.01);
  // With mu near 0.0857 per cm over 10 cm this is about 0.424, and 20000 events give a sigma near
  // 0.0035, so the test allows about 0.014 either way.
  const G4double expected = std::exp(-mu * 2. * half);
  EmTest::RecordFigure("uncollided_fraction", static_cast<G4double>(uncollided) / events);
  EmTest::RecordFigure("expected_fraction", expected);
  const G4double sigma = std::sqrt(expected * (1. - expected) / events);
  EXPECT_NEAR(static_cast<G4double>(uncollided) / events, expected, 4. * sigma)
    << "expected " << expected << " +- " << sigma;
}

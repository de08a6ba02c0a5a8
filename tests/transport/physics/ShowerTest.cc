#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4Event.hh"
#include "G4MaterialCutsCouple.hh"
#include "G4NistManager.hh"
#include "G4ParticleDefinition.hh"
#include "G4ProductionCutsTable.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VProcess.hh"

// 10 MeV electrons onto 2 cm of lead (3.6 radiation lengths): a small
// shower. Most of the energy stays in the lead; some tenth is carried back
// out by backscattered electrons and photons, a few per cent forward by
// photons; every secondary is a product of the standard processes above
// its threshold, and (almost) every positron made annihilates.
TEST(Shower, TenMeVElectronsInTwoCentimetresOfLead)
{
  const G4int events = 400;
  const G4double energy = 10 * MeV;
  G4double deposited = 0.;
  G4double depositedSquared = 0.;
  G4double event = 0.;
  G4double backward = 0.;
  G4double forwardPhotons = 0.;
  std::map<std::string, G4int> made;
  G4double smallestBrem = energy;
  G4double smallestDelta = energy;
  EmRun::Hooks hooks;
  hooks.step = [&](const G4Step* step) {
    event += step->GetTotalEnergyDeposit();
    const G4StepPoint* post = step->GetPostStepPoint();
    if (post->GetPhysicalVolume() == nullptr) {
      const G4bool photon = step->GetTrack()->GetDefinition()->GetPDGEncoding() == 22;
      if (post->GetMomentumDirection().z() < 0.)
        backward += post->GetKineticEnergy();
      else if (photon)
        forwardPhotons += post->GetKineticEnergy();
    }
  };
  hooks.trackStart = [&](const G4Track* track) {
    const G4VProcess* creator = track->GetCreatorProcess();
    if (creator == nullptr) return;
    const std::string name = creator->GetProcessName();
    ++made[name];
    if (name == "eBrem") smallestBrem = std::min(smallestBrem, track->GetKineticEnergy());
    if (name == "eIoni") smallestDelta = std::min(smallestDelta, track->GetKineticEnergy());
  };
  hooks.eventEnd = [&](const G4Event*) {
    deposited += event;
    depositedSquared += event * event;
    event = 0.;
  };
  EmRun::Beam beam;
  beam.particle = "e-";
  beam.energy = energy;
  beam.position = G4ThreeVector(0, 0, -1.5 * cm);
  EmRun::Run([] { return EmRun::BoxInWorld("G4_Pb", G4ThreeVector(20 * cm, 20 * cm, 1 * cm)); },
             beam, events, hooks, 2020);

  const G4double mean = deposited / events;
  const G4double spread = std::sqrt(depositedSquared / events - mean * mean);
  EmTest::RecordFigure("mean_deposit_fraction", mean / energy);
  EmTest::RecordFigure("spread_fraction", spread / energy);
  EmTest::RecordFigure("backward_fraction", backward / events / energy);
  EmTest::RecordFigure("forward_photon_fraction", forwardPhotons / events / energy);
  EXPECT_GT(mean, 0.75 * energy);
  EXPECT_LT(mean, 0.92 * energy);
  EXPECT_GT(spread, 0.05 * energy);
  EXPECT_GT(backward / events, 0.04 * energy);
  EXPECT_LT(backward / events, 0.15 * energy);
  EXPECT_GT(forwardPhotons / events, 0.02 * energy);
  EXPECT_LT(forwardPhotons / events, 0.12 * energy);

  const G4MaterialCutsCouple* lead =
    G4ProductionCutsTable::GetProductionCutsTable()->GetMaterialCutsCouple(
      G4NistManager::Instance()->FindOrBuildMaterial("G4_Pb"));
  EXPECT_GE(smallestBrem, lead->GetEnergyCut(idxG4GammaCut));
  EXPECT_GE(smallestDelta, lead->GetEnergyCut(idxG4ElectronCut));
  for (const auto& [name, count] : made) {
    EXPECT_TRUE(name == "eBrem" || name == "eIoni" || name == "compt" || name == "phot" ||
                name == "conv" || name == "annihil" || name == "Rayl")
      << name;
    EXPECT_GT(count, 0) << name;
  }
  // Bremsstrahlung photons in their hundreds, photoelectrons and Compton
  // electrons from them, a few pairs.
  for (const auto& [name, count] : made) EmTest::RecordFigure("made_" + name, count);
  EXPECT_GT(made["eBrem"], events);
  EXPECT_GT(made["phot"], events);
  EXPECT_GT(made["conv"], 10);
  // A pair is two tracks and its positron, in flight or at rest, two
  // photons; the odd positron may leave the lead.
  EXPECT_NEAR(made["annihil"], made["conv"], 0.1 * made["conv"]);
}

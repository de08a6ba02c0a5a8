#include <gtest/gtest.h>

#include <cmath>

#include "EmRunFixture.hh"
#include "G4Event.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"

// Every event gives back the primary's energy to 1e-9: deposits, kinetic
// energy leaving the world, and the rest energy of positrons made and
// annihilated. Beams cover every process: photon interactions and pair
// production, electron and positron showers with annihilation in flight and
// at rest, hadrons and muons with delta rays.
TEST(EnergyConservation, EveryEventBalances)
{
  struct Case
  {
    const char* particle;
    G4double energy;
    const char* material;
    G4double halfThickness;
    G4int events;
  };
  const Case cases[] = {
    {"gamma", 661.66 * keV, "G4_SODIUM_IODIDE", 2 * cm, 300},
    {"gamma", 20 * MeV, "G4_Pb", 1 * cm, 100},
    {"e-", 10 * MeV, "G4_Pb", 1 * cm, 50},
    {"e+", 3 * MeV, "G4_WATER", 5 * mm, 100},
    {"e-", 500 * eV, "G4_WATER", 1 * cm, 10},
    {"e+", 500 * eV, "G4_WATER", 1 * cm, 10},
    {"proton", 200 * MeV, "G4_WATER", 10 * cm, 20},
    {"mu-", 1 * GeV, "G4_Fe", 10 * cm, 20},
    {"alpha", 20 * MeV, "G4_Si", 1 * mm, 20},
  };
  for (const Case& c : cases) {
    EmRun::EnergyLedger ledger;
    G4int checked = 0;
    G4double worst = 0.;
    EmRun::Hooks hooks;
    hooks.step = [&ledger](const G4Step* step) { ledger.Step(step); };
    hooks.trackStart = [&ledger](const G4Track* track) { ledger.TrackStart(track); };
    hooks.eventEnd = [&](const G4Event*) {
      worst = std::max(worst, std::abs(ledger.Balance() - c.energy) / c.energy);
      ++checked;
      ledger.Clear();
    };
    EmRun::Beam beam;
    beam.particle = c.particle;
    beam.energy = c.energy;
    beam.position = G4ThreeVector(0, 0, -c.halfThickness - 1 * cm);
    const G4double half = c.halfThickness;
    EmRun::Run(
      [c, half] { return EmRun::BoxInWorld(c.material, G4ThreeVector(10 * cm, 10 * cm, half)); },
      beam, c.events, hooks);
    EXPECT_EQ(checked, c.events) << c.particle;
    EXPECT_LT(worst, 1e-9) << c.particle << " " << c.energy / MeV << " MeV in " << c.material;
  }
}

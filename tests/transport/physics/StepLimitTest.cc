/*
 * Fires single particles at a water box and checks the steps the primary track takes. Each test
 * loops over its cases, installs a step hook that gathers results into local variables by
 * reference, runs the events, and asserts on those variables once the run has returned. The first
 * test recomputes the allowed step lengths from the same tables the transport reads; the second
 * checks where the energy of very slow particles goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EmRunFixture.hh"
#include "G4EmChargedParticle.hh"
#include "G4EmTablesManager.hh"
#include "G4MaterialCutsCouple.hh"
#include "G4MscModel.hh"
#include "G4ParticleDefinition.hh"
#include "G4PhysicalConstants.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VProcess.hh"

namespace
{
G4EmChargedParticle TableKind(const G4Track* track)
{
  const G4ParticleDefinition* p = track->GetDefinition();
  // The PDG charge comes in internal units, so dividing by eplus gives the plain charge number, as
  // in -1 for an electron.
  return G4EmChargedParticle::FromPdg(p->GetPDGEncoding(), p->GetPDGMass(),
                                      p->GetPDGCharge() / eplus);
}
}  // namespace

// Steps of charged particles in water never exceed what the step function
// allows (e+-: 0.2 of the range and 1 mm final range; hadrons 0.2 and
// 0.1 mm), and the first step after entering the water no more than 4 %
// (electrons) or 20 % (hadrons) of the larger of range and transport mean
// free path.
TEST(StepLimits, StepFunctionAndBoundaryLimit)
{
  struct Case
  {
    const char* particle;
    G4double energy;
    G4double dRoverRange;
    G4double finalRange;
    G4double rangeFactor;
  };
  const Case cases[] = {{"e-", 5 * MeV, 0.2, 1 * mm, 0.04},
                        {"e+", 2 * MeV, 0.2, 1 * mm, 0.04},
                        {"proton", 150 * MeV, 0.2, 0.1 * mm, 0.2},
                        {"mu-", 200 * MeV, 0.2, 0.1 * mm, 0.2}};
  const G4EmMaterialTables& tables = G4EmTablesManager::Instance()->GetTables();
  for (const Case& c : cases) {
    G4int checked = 0;
    G4int entries = 0;
    G4double worst = 0.;
    G4double worstEntry = 0.;
    EmRun::Hooks hooks;
    hooks.step = [&](const G4Step* step) {
      const G4Track* track = step->GetTrack();
      const G4StepPoint* pre = step->GetPreStepPoint();
      // Only the primary inside the water is judged. Below 1 keV a particle stops at once, so the
      // step function has nothing to say there.
      if (track->GetTrackID() != 1 || pre->GetPhysicalVolume() == nullptr ||
          pre->GetPhysicalVolume()->GetName() != "Target" || pre->GetKineticEnergy() < 1 * keV)
        return;
      const auto couple = static_cast<std::size_t>(pre->GetMaterialCutsCouple()->GetIndex());
      const G4EmChargedParticle kind = TableKind(track);
      const G4double range = tables.GetRange(kind, couple, pre->GetKineticEnergy());
      // The two branches meet at range = finalRange, where the formula gives finalRange itself.
      // For an electron with 10 mm of range left it allows 0.2 * 10 + 1 * 0.8 * (2 - 0.1) = 3.52
      // mm.
      const G4double limit = range > c.finalRange
                               ? c.dRoverRange * range +
                                   c.finalRange * (1. - c.dRoverRange) * (2. - c.finalRange / range)
                               : range;
      worst = std::max(worst, step->GetStepLength() / limit);
      ++checked;
      // The beam starts outside the box, so a step beginning on a boundary in the target is an
      // entry, including a return after scattering out.
      if (pre->GetStepStatus() == fGeomBoundary) {
        const G4double lambda =
          tables.GetTransportMeanFreePath(kind, couple, pre->GetKineticEnergy());
        const G4double boundary = G4MscModel::TruePathLengthLimit(range, lambda, 0., c.rangeFactor);
        worstEntry = std::max(worstEntry, step->GetStepLength() / boundary);
        ++entries;
      }
    };
    EmRun::Beam beam;
    beam.particle = c.particle;
    beam.energy = c.energy;
    beam.position = G4ThreeVector(0, 0, -40 * cm);
    EmRun::Run(
      [] { return EmRun::BoxInWorld("G4_WATER", G4ThreeVector(30 * cm, 30 * cm, 30 * cm)); }, beam,
      20, hooks);
    // Both worst ratios start at zero and would pass if no step were examined, so the counts must
    // show enough steps and at least one entry per event.
    EXPECT_GT(checked, 20 * 5) << c.particle;
    EXPECT_GE(entries, 20) << c.particle;
    EXPECT_LE(worst, 1. + 1e-9) << c.particle;
    EXPECT_LE(worstEntry, 1. + 1e-9) << c.particle;
  }
}

// A charged particle below 1 keV leaves its energy where it is and stops; a
// positron then annihilates at rest into two back-to-back 511 keV photons.
TEST(StepLimits, BelowOneKeVParticlesStopAtOnce)
{
  struct Case
  {
    const char* particle;
    G4double energy;
    // The positron needs a second step, at rest, to annihilate.
    G4int stepsExpected;
  };
  const Case cases[] = {{"e-", 800 * eV, 1}, {"proton", 900 * eV, 1}, {"e+", 500 * eV, 2}};
  for (const Case& c : cases) {
    std::vector<G4double> lengths;
    G4double deposit = 0.;
    std::vector<G4ThreeVector> photons;
    EmRun::Hooks hooks;
    hooks.step = [&](const G4Step* step) {
      if (step->GetTrack()->GetTrackID() != 1) return;
      lengths.push_back(step->GetStepLength());
      deposit += step->GetTotalEnergyDeposit();
      if (step->GetTrack()->GetTrackStatus() == fStopAndKill) {
        for (const G4Track* s : step->GetSecondaryInCurrentStep()) {
          EXPECT_EQ(s->GetCreatorProcess()->GetProcessName(), "annihil");
          EXPECT_NEAR(s->GetKineticEnergy(), electron_mass_c2, 1e-12);
          photons.push_back(s->GetMomentumDirection());
        }
      }
    };
    EmRun::Beam beam;
    beam.particle = c.particle;
    beam.energy = c.energy;
    EmRun::Run([] { return EmRun::BoxInWorld("G4_WATER", G4ThreeVector(1 * cm, 1 * cm, 1 * cm)); },
               beam, 1, hooks);
    // This has to abort the test on failure, because lengths[0] is read next.
    ASSERT_EQ(static_cast<G4int>(lengths.size()), c.stepsExpected) << c.particle;
    EXPECT_LE(lengths[0], 1 * nm) << c.particle;
    // Only kinetic energy is deposited: the positron case expects 500 eV, as the rest energy
    // leaves with the photons.
    EXPECT_DOUBLE_EQ(deposit, c.energy) << c.particle;
    if (c.stepsExpected == 2) {
      ASSERT_EQ(photons.size(), 2u);
      EXPECT_NEAR((photons[0] + photons[1]).mag(), 0., 1e-12);
    }
    else {
      EXPECT_TRUE(photons.empty());
    }
  }
}

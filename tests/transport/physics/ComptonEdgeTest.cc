#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EmRunFixture.hh"
#include "EmTestSupport.hh"
#include "G4Event.hh"
#include "G4PhysicalConstants.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VProcess.hh"

// 661.66 keV photons (Cs-137) into a 1 cm sodium iodide crystal. The
// electrons of first Compton interactions stop at the Compton edge and
// average the Klein-Nishina mean; the spectrum of energy deposited per
// event shows the full-energy peak and a Compton continuum that falls
// sharply at the edge.
TEST(ComptonSpectrum, EdgeAndMeanElectronEnergyInSodiumIodide)
{
  const G4double energy = 661.66 * keV;
  const G4double edge = energy * 2. * energy / (CLHEP::electron_mass_c2 + 2. * energy);
  ASSERT_NEAR(edge / keV, 477.3, 0.05);
  std::vector<G4double> electrons;
  std::vector<G4double> deposits;
  G4double deposit = 0.;
  EmRun::Hooks hooks;
  hooks.step = [&](const G4Step* step) {
    deposit += step->GetTotalEnergyDeposit();
    const G4VProcess* process = step->GetPostStepPoint()->GetProcessDefinedStep();
    if (step->GetTrack()->GetTrackID() != 1 || process == nullptr ||
        process->GetProcessName() != "compt" ||
        step->GetPreStepPoint()->GetKineticEnergy() != energy)
      return;
    for (const G4Track* secondary : step->GetSecondaryInCurrentStep())
      electrons.push_back(secondary->GetKineticEnergy());
  };
  hooks.eventEnd = [&](const G4Event*) {
    if (deposit > 0.) deposits.push_back(deposit);
    deposit = 0.;
  };
  EmRun::Beam beam;
  beam.energy = energy;
  beam.position = G4ThreeVector(0, 0, -1 * cm);
  EmRun::Run(
    [] { return EmRun::BoxInWorld("G4_SODIUM_IODIDE", G4ThreeVector(5 * mm, 5 * mm, 5 * mm)); },
    beam, 100000, hooks, 137);

  ASSERT_GT(electrons.size(), 10000u);
  G4double sum = 0.;
  G4double sum2 = 0.;
  for (G4double t : electrons) {
    sum += t;
    sum2 += t * t;
  }
  const auto n = static_cast<G4double>(electrons.size());
  const G4double mean = sum / n;
  const G4double sigmaOfMean = std::sqrt((sum2 / n - mean * mean) / n);
  EmTest::RecordFigure("mean_electron_keV", mean / keV);
  EmTest::RecordFigure("sigma_of_mean_keV", sigmaOfMean / keV);
  // Binding (the incoherent scattering function of iodine) suppresses the
  // smallest transfers and lifts the mean by about 1 %; with some 20000
  // electrons that is within the statistical allowance.
  EXPECT_NEAR(mean / keV, 252.5, 5. * sigmaOfMean / keV) << "sigma " << sigmaOfMean / keV;
  const G4double largest = *std::max_element(electrons.begin(), electrons.end());
  EXPECT_LE(largest, edge * (1. + 1e-9));
  EXPECT_GT(largest, 0.995 * edge);

  // Full absorption deposits the photon's energy exactly: binding energies
  // stay at the point.
  const auto full = std::count_if(deposits.begin(), deposits.end(), [energy](G4double d) {
    return std::abs(d - energy) < 1e-6 * energy;
  });
  const auto below = std::count_if(deposits.begin(), deposits.end(),
                                   [edge](G4double d) { return d > edge - 40 * keV && d <= edge; });
  const auto above = std::count_if(deposits.begin(), deposits.end(),
                                   [edge](G4double d) { return d > edge && d <= edge + 40 * keV; });
  EXPECT_GT(full, 0);
  EXPECT_GT(below, 3 * above);
  for (G4double d : deposits) EXPECT_LE(d, energy * (1. + 1e-9));
}

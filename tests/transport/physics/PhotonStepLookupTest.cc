#include <gtest/gtest.h>

#include "EmTestSupport.hh"
#include "G4EmElementSelector.hh"
#include "G4PhysicsLogVector.hh"
#include "Randomize.hh"

// A photon step reads its four cross sections together and keeps them for
// the couple and energy; an interaction then chooses its atom from the grid
// bin the step found. Neither may give anything but what the tables and a
// searched bin give, whatever order couples and energies come in.

TEST(PhotonStepLookup, KeptCrossSectionsFollowEveryChangeOfCoupleOrEnergy)
{
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4EmProcessSubType processes[] = {fPhotoElectricEffect, fComptonScattering, fRayleigh,
                                          fGammaConversion};
  // The same energy in one couple after another and back, then a new
  // energy in the couple asked last, each process asked in turn; then the
  // bins where a table is not read log-log (conversion zero below its
  // threshold and rising from zero across it), both sides of lead's and
  // iodine's K edges, and energies off the shared grid.
  for (G4double e : {30. * keV, 30. * keV, 1.5 * MeV, 88.1 * keV, 20. * MeV, 1.5 * MeV, 0.9 * MeV,
                     1.0219 * MeV, 1.023 * MeV, 1.08 * MeV, 87.9 * keV, 33.1 * keV, 33.2 * keV,
                     0.05 * keV, 1.1 * keV, 150. * TeV}) {
    for (std::size_t c : {0, 1, 0, 2, 3, 3, 1}) {
      for (std::size_t k = 0; k < 4; ++k) {
        const G4EmProcessSubType process = processes[(k + c) % 4];
        const G4double expected = tables.GetPhotonTable(process, c)->Value(e);
        const G4double got = tables.GetPhotonCrossSection(process, c, e);
        if (expected == 0.) {
          EXPECT_EQ(got, 0.);
        } else {
          EXPECT_NEAR(got / expected, 1., 1e-12)
            << "couple " << c << " process " << process << " at " << e / keV << " keV";
        }
      }
    }
  }
}

TEST(PhotonStepLookup, AtomChosenFromAKnownBinIsTheOneASearchChooses)
{
  G4PhysicsLogVector grid(1. * keV, 1. * GeV, 60);
  G4EmElementSelector selector(grid, 3);
  for (std::size_t i = 0; i < grid.GetVectorLength(); ++i) {
    selector.SetPartial(i, 0, 1. + i);
    selector.SetPartial(i, 1, 100. / (1. + i));
    selector.SetPartial(i, 2, i % 7 == 0 ? 0. : 5.);
  }
  selector.Normalise();
  for (G4double e : {1.7 * keV, 9.99 * keV, 10. * keV, 3.3 * MeV, 0.9 * GeV}) {
    std::size_t bin = 0;
    while (bin + 2 < grid.GetVectorLength() && e >= grid.Energy(bin + 1)) ++bin;
    // The bin holding the energy, and wrong ones, which must be searched.
    for (std::size_t given : {bin, bin + 1, bin > 0 ? bin - 1 : bin + 2, std::size_t(999)}) {
      for (G4long seed = 1; seed <= 40; ++seed) {
        G4Random::setTheSeed(seed);
        const std::size_t searched = selector.SelectIndex(e);
        G4Random::setTheSeed(seed);
        EXPECT_EQ(selector.SelectIndex(e, given), searched)
          << e / keV << " keV, bin " << given << ", seed " << seed;
      }
    }
  }
}

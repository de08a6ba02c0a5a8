#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "G4EmPoisson.hh"
#include "Randomize.hh"

// The tabulated sampler of one mean: its numbers follow Poisson's law, and
// the uniform it gives back (where its own uniform fell within the step of
// the number it chose) is uniform whatever the number, which the mixed
// scattering's first hard collision takes as its angle's uniform.
TEST(EmPoisson, FixedMeanNumbersArePoissonAndTheGivenBackUniformIsIndependentOfThem)
{
  G4Random::setTheSeed(8128);
  constexpr G4double kMean = 2.;
  const G4EmFixedMeanPoisson sampler(kMean);
  ASSERT_TRUE(sampler.Serves(kMean));
  ASSERT_FALSE(sampler.Serves(2.1));
  constexpr int kNumbers = 8;  // 0..6 apart, 7 and above together
  constexpr int kBins = 10;
  const int n = 1000000;
  std::vector<std::vector<int>> counts(kNumbers, std::vector<int>(kBins, 0));
  for (int i = 0; i < n; ++i) {
    G4double recycled = -1.;
    const G4double k = sampler.Sample(recycled);
    ASSERT_EQ(k, std::floor(k));
    ASSERT_GT(recycled, 0.);
    ASSERT_LE(recycled, 1.);
    const int row = std::min(kNumbers - 1, static_cast<int>(k));
    ++counts[row][std::min(kBins - 1, static_cast<int>(recycled * kBins))];
  }
  // Poisson probabilities of the rows.
  std::vector<G4double> p(kNumbers, 0.);
  G4double term = std::exp(-kMean);
  G4double below = 0.;
  for (int k = 0; k < kNumbers - 1; ++k) {
    p[k] = term;
    below += term;
    term *= kMean / (k + 1);
  }
  p[kNumbers - 1] = 1. - below;
  // Chi-square over numbers times uniform bins: the joint law is the
  // product of Poisson's and the uniform's. 79 degrees of freedom: far below
  // its 1e-6 quantile (about 150).
  G4double chi2 = 0.;
  for (int k = 0; k < kNumbers; ++k) {
    for (int b = 0; b < kBins; ++b) {
      const G4double expected = n * p[k] / kBins;
      chi2 += (counts[k][b] - expected) * (counts[k][b] - expected) / expected;
    }
  }
  EXPECT_LT(chi2, 150.);
}

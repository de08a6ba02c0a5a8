/*
 * Draws Poisson numbers by two routes: Shoot takes a new mean on each call, while the constructor
 * tabulates one mean's cumulative distribution and a guide into it for Sample to search.
 */
#include "G4EmPoisson.hh"

#include <cmath>

G4double G4EmPoisson::Shoot(G4double mean)
{
  if (mean <= 0.) return 0.;
  if (mean < 10.) {
    const G4double u = G4UniformRand();
    G4double p = std::exp(-mean);
    G4double cumulative = p;
    G4double k = 0.;
    // Rounding can leave the sum just below u for good, so the count is bounded to end the loop.
    while (u > cumulative && k < 1000.) {
      k += 1.;
      p *= mean / k;
      cumulative += p;
    }
    return k;
  }
  const G4double smu = std::sqrt(mean);
  const G4double b = 0.931 + 2.53 * smu;
  const G4double a = -0.059 + 0.02483 * b;
  const G4double invAlpha = 1.1239 + 1.1328 / (b - 3.4);
  const G4double vr = 0.9277 - 3.6224 / (b - 2.);
  const G4double logMean = std::log(mean);
  for (;;) {
    const G4double u = G4UniformRand() - 0.5;
    const G4double v = G4UniformRand();
    const G4double us = 0.5 - std::abs(u);
    const G4double k = std::floor((2. * a / us + b) * u + mean + 0.43);
    if (us >= 0.07 && v <= vr) return k;
    if (k < 0. || (us < 0.013 && v > us)) continue;
    // Compared as logarithms, since mean^k and k! would overflow for large k.
    if (std::log(v * invAlpha / (a / (us * us) + b)) <= -mean + k * logMean - std::lgamma(k + 1.))
      return k;
  }
}

G4EmFixedMeanPoisson::G4EmFixedMeanPoisson(G4double mean) : fMean(mean)
{
  G4double p = std::exp(-mean);
  G4double sum = p;
  for (G4int k = 1; sum < 1. - 1e-16 && k < 200; ++k) {
    // Stored before term k is added, so entry k - 1 holds P(N <= k - 1).
    fCumulative.push_back(sum);
    p *= mean / k;
    sum += p;
  }
  fCumulative.push_back(1.);
  // fGuide[j]: the smallest k with P(N <= k) >= j / kGuideSize, so that
  // a u in [j / kGuideSize, (j + 1) / kGuideSize) has its k at or above it.
  for (std::size_t j = 0; j <= kGuideSize; ++j) {
    const G4double level = static_cast<G4double>(j) / kGuideSize;
    std::size_t k = 0;
    while (k < fCumulative.size() && fCumulative[k] < level) ++k;
    // For a mean of 1, P(N <= 0) = 0.368: level 11/32 = 0.344 gives 0, level 12/32 = 0.375 gives
    // 1.
    fGuide[j] = k;
  }
}

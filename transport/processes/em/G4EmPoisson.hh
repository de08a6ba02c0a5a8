#ifndef G4EmPoisson_hh
#define G4EmPoisson_hh

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "Randomize.hh"
#include "globals.hh"

// Poisson numbers for the transport loop, exactly and cheaply: by inversion
// for small means, by Hormann's transformed rejection with squeeze (PTRS;
// W. Hormann, Insurance: Mathematics and Economics 12 (1993) 39) from a
// mean of 10, which accepts most draws after two uniforms and no logarithm.
class G4EmPoisson
{
public:
  static G4double Shoot(G4double mean);
};

// Poisson numbers of one mean that the steps nearly always ask for (the
// loss fluctuations' individually drawn ionisations, the hard collisions of
// mixed scattering): inversion of the tabulated cumulative distribution,
// one uniform and a short search from a guide table. Where the uniform u
// fell within the step of the number k it gives, (u - P(N < k)) / P(N = k),
// is itself uniform on (0, 1] and independent of k, and can serve as the
// next uniform. It is resolved to 2^-52 / P(N = k), finer than 3e-10 up to
// k = 25 for a mean of 8; larger numbers come once in a million draws.
class G4EmFixedMeanPoisson
{
public:
  explicit G4EmFixedMeanPoisson(G4double mean);
  G4bool Serves(G4double mean) const { return std::abs(mean - fMean) <= 1e-9 * fMean; }
  G4double Sample(G4double& recycled) const
  {
    const G4double u = G4UniformRand();
    std::size_t k = fGuide[static_cast<std::size_t>(u * kGuideSize)];
    // The list ends in 1, which no uniform exceeds: the search needs no
    // bound.
    while (u > fCumulative[k]) ++k;
    const G4double below = k > 0 ? fCumulative[k - 1] : 0.;
    recycled = std::min(1., (u - below) / (fCumulative[k] - below));
    return static_cast<G4double>(k);
  }
  // The number alone.
  G4double Sample() const
  {
    G4double recycled;
    return Sample(recycled);
  }

private:
  static constexpr std::size_t kGuideSize = 32;
  G4double fMean;
  // P(N <= k) up to where it is within 1e-16 of 1, then 1.
  std::vector<G4double> fCumulative;
  // One past the last level, for an engine that can return 1.
  std::size_t fGuide[kGuideSize + 1] = {};
};

#endif

#include "G4BetaEnergySampler.hh"

#include <algorithm>
#include <cmath>

#include "G4BetaDecayCorrections.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
// Enough that the linear pieces follow the Fermi function's rise at low
// energy: the tabulated mean differs from the exact one by < 1e-4.
constexpr G4int kBins = 500;
}  // namespace

G4BetaEnergySampler::G4BetaEnergySampler(G4int Z, G4int A, G4double endpoint,
                                             G4int uniqueOrder)
  : fEndpoint(std::max(endpoint, 0.0)), fStep(fEndpoint / kBins)
{
  fDensity.assign(kBins + 1, 0.0);
  fCumulative.assign(kBins + 1, 0.0);
  if (fEndpoint <= 0.0) return;
  const G4BetaDecayCorrections corrections(Z, A);
  const G4double W0 = 1.0 + fEndpoint / electron_mass_c2;
  for (G4int i = 0; i < kBins; ++i) {
    // The density of electrons stays finite at zero energy (p F0 does):
    // take the first node just above it.
    const G4double T = i == 0 ? 1.0e-4 * fStep : i * fStep;
    const G4double W = 1.0 + T / electron_mass_c2;
    const G4double p = std::sqrt(W * W - 1.0);
    const G4double q = W0 - W;
    fDensity[i] = p * W * q * q * corrections.FermiFunction(W) *
                  corrections.ShapeFactor(uniqueOrder, W, q);
  }
  G4double weighted = 0.0;
  for (G4int i = 1; i <= kBins; ++i) {
    const G4double a = fDensity[i - 1];
    const G4double b = fDensity[i];
    fCumulative[i] = fCumulative[i - 1] + 0.5 * (a + b) * fStep;
    // First moment of the linear piece between the nodes.
    weighted += fStep * fStep * ((i - 1) * (a + b) / 2.0 + (a + 2.0 * b) / 6.0);
  }
  if (fCumulative.back() > 0.0) fMean = weighted / fCumulative.back();
}

G4double G4BetaEnergySampler::Sample() const
{
  const G4double total = fCumulative.back();
  if (total <= 0.0) return 0.0;
  const G4double target = G4UniformRand() * total;
  const auto above = std::upper_bound(fCumulative.begin() + 1, fCumulative.end(), target);
  const G4int bin = std::min<G4int>(static_cast<G4int>(above - fCumulative.begin()), kBins) - 1;
  // Inside the bin the density runs linearly from a to b: solve
  // a t + (b - a) t^2 / 2h = r for t in a form that never divides by b - a.
  const G4double a = fDensity[bin];
  const G4double b = fDensity[bin + 1];
  const G4double r = target - fCumulative[bin];
  const G4double root = std::sqrt(std::max(0.0, a * a + 2.0 * (b - a) * r / fStep));
  const G4double t = (a + root) > 0.0 ? 2.0 * r / (a + root) : 0.0;
  return std::clamp(bin * fStep + t, 0.0, fEndpoint);
}

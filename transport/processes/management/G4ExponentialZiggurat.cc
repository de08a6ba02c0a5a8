#include "G4ExponentialZiggurat.hh"

#include <cmath>

namespace
{
// The area of each layer for 256 layers with the tail from r (Marsaglia and
// Tsang): with these the top layer closes at the density's peak.
constexpr G4double kLayerArea = 3.949659822581572e-3;
}  // namespace

const G4ExponentialZiggurat::Tables G4ExponentialZiggurat::sTables =
  G4ExponentialZiggurat::Build();

G4double G4ExponentialZiggurat::ShootBeyond(int i, G4double x)
{
  if (i == 0) return kTailStart + Shoot();
  const G4double y = sTables.f[i] + G4UniformRand() * (sTables.f[i + 1] - sTables.f[i]);
  if (y < std::exp(-x)) return x;
  return Shoot();
}

G4ExponentialZiggurat::Tables G4ExponentialZiggurat::Build()
{
  Tables t;
  t.x[0] = kLayerArea * std::exp(kTailStart);
  t.x[1] = kTailStart;
  // Each layer above has the same area: x[i] (f(x[i+1]) - f(x[i])) = v.
  for (int i = 1; i < kLayers - 1; ++i) {
    t.x[i + 1] = -std::log(std::exp(-t.x[i]) + kLayerArea / t.x[i]);
  }
  t.x[kLayers] = 0.;
  for (int i = 0; i <= kLayers; ++i) t.f[i] = std::exp(-t.x[i]);
  t.f[0] = 0.;
  t.f[kLayers] = 1.;
  return t;
}

#include "G4EmGaussian.hh"

namespace
{
// The area of each layer for 128 layers with the tail from r (Marsaglia and
// Tsang): with these the top layer closes at the density's peak.
constexpr G4double kLayerArea = 9.91256303526217e-3;
}  // namespace

const G4EmGaussian::Tables G4EmGaussian::sTables = G4EmGaussian::Build();

G4double G4EmGaussian::ShootBeyond(int i, G4double x)
{
  if (i == 0) return Tail(x > 0.);
  const G4double y = sTables.f[i] + G4UniformRand() * (sTables.f[i + 1] - sTables.f[i]);
  if (y < std::exp(-0.5 * x * x)) return x;
  return Shoot();
}

G4EmGaussian::Tables G4EmGaussian::Build()
{
  auto density = [](G4double x) { return std::exp(-0.5 * x * x); };
  Tables t;
  t.x[0] = kLayerArea / density(kTailStart);
  t.x[1] = kTailStart;
  // Each layer above has the same area: x[i] (f(x[i+1]) - f(x[i])) = v.
  for (int i = 1; i < kLayers - 1; ++i) {
    t.x[i + 1] = std::sqrt(-2. * std::log(density(t.x[i]) + kLayerArea / t.x[i]));
  }
  t.x[kLayers] = 0.;
  for (int i = 0; i <= kLayers; ++i) t.f[i] = density(t.x[i]);
  t.f[0] = 0.;
  t.f[kLayers] = 1.;
  return t;
}

G4double G4EmGaussian::Tail(G4bool positive)
{
  // Beyond r: r + a with a exponential of rate r, accepted with
  // exp(-a^2 / 2), i.e. when 2 b > a^2 for b exponential of rate one.
  G4double a;
  G4double b;
  do {
    a = -std::log(1. - G4UniformRand()) / kTailStart;
    b = -std::log(1. - G4UniformRand());
  } while (b + b < a * a);
  return positive ? kTailStart + a : -kTailStart - a;
}

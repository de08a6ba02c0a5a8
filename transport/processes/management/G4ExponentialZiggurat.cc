#include "G4ExponentialZiggurat.hh"

#include <cmath>

namespace
{
// Each layer's area for 256 layers with the tail from r (Marsaglia and
// Tsang's constants): the layers built from it close at the peak.
constexpr G4double kArea = 3.949659822581572e-3;
}  // namespace

G4ExponentialZiggurat::Layer G4ExponentialZiggurat::sLayers[kLayers + 1] = {};
const bool G4ExponentialZiggurat::sBuilt = G4ExponentialZiggurat::Build();

bool G4ExponentialZiggurat::Build()
{
  sLayers[0] = {kArea * std::exp(kTailStart), 0.};
  G4double width = kTailStart;
  for (int k = 1; k < kLayers; ++k) {
    sLayers[k] = {width, std::exp(-width)};
    // The next layer up has the common area: width (its bottom - this one's).
    width = -std::log(sLayers[k].bottom + kArea / width);
  }
  sLayers[kLayers] = {0., 1.};
  return true;
}

G4double G4ExponentialZiggurat::Beyond(int layer, G4double x)
{
  if (layer == 0) return kTailStart + Shoot();
  const G4double low = sLayers[layer].bottom;
  const G4double y = low + G4UniformRand() * (sLayers[layer + 1].bottom - low);
  return y < std::exp(-x) ? x : Shoot();
}

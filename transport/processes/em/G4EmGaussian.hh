#ifndef G4EmGaussian_hh
#define G4EmGaussian_hh

#include <cmath>

#include "Randomize.hh"
#include "globals.hh"

// Standard normal numbers for the transport loop (loss fluctuations, the
// multiple-scattering angles of heavy particles), by the ziggurat method
// (G. Marsaglia and W. W. Tsang, J. Stat. Softw. 5 (2000) issue 8): the
// density's right half is covered by 128 layers of equal area, 127
// rectangles and a base strip that holds the tail beyond r. A layer chosen
// at random and a point x uniform across its width is accepted at once when
// it lies under the layer above (about 99 % of draws: two uniforms and no
// function call); otherwise the wedge is tested against exp(-x^2 / 2), or
// the tail is sampled by Marsaglia's exponential method. Layer and abscissa
// must be independent (J. A. Doornik, 2005): they come from disjoint bits of
// one uniform number, the layer from its top seven bits and the abscissa
// from the 45 below them (the engine gives 52; scaling by 128 and taking
// off the integer part is exact, and leaves a uniform on (0, 1) that is
// symmetric about one half). So the usual draw takes one number, not two.
// Exact: every path accepts with the density's own value. Draws from the
// kernel's engine and keeps nothing between calls.
class G4EmGaussian
{
public:
  static G4double Shoot()
  {
    const G4double scaled = G4UniformRand() * kLayers;
    const auto i = static_cast<int>(scaled);
    const G4double x = (2. * (scaled - i) - 1.) * sTables.x[i];
    if (std::abs(x) < sTables.x[i + 1]) return x;
    return ShootBeyond(i, x);
  }

  // The point where the tail begins, for tests.
  static constexpr G4double kTailStart = 3.442619855899;

private:
  static constexpr int kLayers = 128;
  struct Tables
  {
    // x[i]: the half-width of layer i (x[0] that of the base strip with its
    // tail, x[1] = r, falling to x[128] = 0); f[i] = exp(-x[i]^2 / 2), the
    // bottom of layer i (f[0] = 0, f[128] = 1).
    G4double x[kLayers + 1];
    G4double f[kLayers + 1];
  };
  // Made as the program starts: nothing draws normal numbers before main.
  static const Tables sTables;
  static Tables Build();
  // The rare paths, out of line so that the usual one stays short: the
  // wedge or the tail of layer i at x, and a new draw when x is rejected.
  static G4double ShootBeyond(int i, G4double x);
  static G4double Tail(G4bool positive);
};

#endif

#ifndef G4ExponentialZiggurat_hh
#define G4ExponentialZiggurat_hh

#include "Randomize.hh"
#include "globals.hh"

// Exponential numbers of mean one, the mean free paths a discrete process
// has left before it acts (drawn as every track starts and after every
// interaction), by the ziggurat method (G. Marsaglia and W. W. Tsang,
// J. Stat. Softw. 5 (2000) issue 8): the density e^-x is covered by 256
// layers of equal area, 255 rectangles and a base strip that holds the tail
// beyond r. A layer chosen at random and a point x uniform across its width
// is accepted at once when it lies under the layer above (about 99 % of
// draws: one uniform and no function call, where -ln u costs a logarithm);
// otherwise the wedge is tested against e^-x, or the tail is r plus a new
// exponential number, the density being memoryless. Layer and abscissa come
// from disjoint bits of one uniform number, the layer from its top eight
// bits and the abscissa from the 44 below them (the engine gives 52), so
// they are independent. Exact: every path accepts with the density's own
// value.
class G4ExponentialZiggurat
{
public:
  static G4double Shoot()
  {
    const G4double scaled = G4UniformRand() * kLayers;
    const auto i = static_cast<int>(scaled);
    const G4double x = (scaled - i) * sTables.x[i];
    if (x < sTables.x[i + 1]) return x;
    return ShootBeyond(i, x);
  }

  // Where the tail begins, for tests.
  static constexpr G4double kTailStart = 7.69711747013104972;

private:
  static constexpr int kLayers = 256;
  struct Tables
  {
    // x[i]: the width of layer i (x[0] that of the base strip with its
    // tail, x[1] = r, falling to x[256] = 0); f[i] = e^-x[i], the bottom of
    // layer i (f[0] = 0, f[256] = 1).
    G4double x[kLayers + 1];
    G4double f[kLayers + 1];
  };
  // Made as the program starts: no process draws before main.
  static const Tables sTables;
  static Tables Build();
  // The wedge or the tail of layer i at x, and a new draw when x is
  // rejected: out of line, so that the usual path stays short.
  static G4double ShootBeyond(int i, G4double x);
};

#endif

#ifndef G4ExponentialZiggurat_hh
#define G4ExponentialZiggurat_hh

#include "Randomize.hh"
#include "globals.hh"

// Numbers from e^-x, x > 0: how many mean free paths a discrete process has
// left before it acts, drawn as every track starts and after every
// interaction. Ziggurat method (G. Marsaglia and W. W. Tsang, J. Stat.
// Softw. 5 (2000) issue 8) with 256 layers of equal area under the density:
// a base strip that carries the tail beyond r, then rectangles narrowing to
// the peak. One uniform number gives both the layer (its top eight bits) and
// a point across the layer's width (the 44 bits below), independent of each
// other; the point is taken as it is when it lies under the next layer up,
// which is most of the time, so that a draw is one number and a few
// products where -ln u needs a logarithm. Near a layer's edge the density
// itself decides, and beyond r the tail is r plus a fresh draw (the law is
// memoryless), so the numbers follow e^-x exactly.
class G4ExponentialZiggurat
{
public:
  static G4double Shoot()
  {
    const G4double position = G4UniformRand() * kLayers;
    const auto layer = static_cast<int>(position);
    const G4double x = (position - layer) * sLayers[layer].width;
    return x < sLayers[layer + 1].width ? x : Beyond(layer, x);
  }

  // r, where the tail begins; for tests.
  static constexpr G4double kTailStart = 7.69711747013104972;

private:
  static constexpr int kLayers = 256;
  // A layer's width and the density at its lower edge, e^-width; the base
  // strip (layer 0) reaches to r times its own height and stands on zero,
  // the layer past the last has width zero and stands at the peak.
  struct Layer
  {
    G4double width;
    G4double bottom;
  };
  // Filled as the program starts, before any process draws.
  static Layer sLayers[kLayers + 1];
  static const bool sBuilt;
  static bool Build();
  // The tail, or the wedge of a layer where x lies past the layer above
  // (and a new draw if it is refused): seldom, so out of line.
  static G4double Beyond(int layer, G4double x);
};

#endif

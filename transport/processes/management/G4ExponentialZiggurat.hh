#ifndef G4ExponentialZiggurat_hh
#define G4ExponentialZiggurat_hh

#include "globals.hh"
#include "Randomize.hh"

// How many mean free paths a discrete process has left before it acts,
// drawn from e^-x as every track starts and after every interaction.
//
// Ziggurat method of G. Marsaglia and W. W. Tsang (J. Stat. Softw. 5 (2000)
// issue 8), 256 layers of equal area under e^-x: a base strip carrying the
// tail beyond r, then rectangles narrowing up to the peak. The top eight
// bits of one uniform number pick the layer and the 44 below them a point
// across its width, independently; a point under the next layer up (most
// of them) is the number, so a draw costs one uniform and a few products
// where -ln u costs a logarithm. By a layer's edge the density decides, and
// past r the number is r plus a fresh draw, e^-x being memoryless: exact.
class G4ExponentialZiggurat
{
public:
  // r, where the tail begins; for tests.
  static constexpr G4double kTailStart = 7.69711747013104972;

  static G4double Shoot()
  {
    const G4double position = G4UniformRand() * kLayers;
    const auto layer = static_cast<int>(position);
    const G4double x = (position - layer) * sLayers[layer].width;
    return x < sLayers[layer + 1].width ? x : Beyond(layer, x);
  }

private:
  static constexpr int kLayers = 256;
  // A layer's width and the density at its lower edge, e^-width; the base
  // strip (layer 0) stands on zero and is as wide as the common area over
  // its height e^-r, and the layer past the last has width zero and stands
  // at the peak.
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

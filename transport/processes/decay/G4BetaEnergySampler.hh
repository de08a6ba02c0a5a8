#ifndef G4BetaEnergySampler_hh
#define G4BetaEnergySampler_hh

#include <vector>

#include "globals.hh"

// Kinetic energies of the charged lepton of one beta transition, drawn from
// p W (W0 - W)^2 F0(Z, W) C(W) (G4BetaDecayCorrections). The spectrum is
// tabulated once on a fine grid and drawn by inverting its piecewise-linear
// cumulative, so a draw costs a binary search and no special function.
class G4BetaEnergySampler
{
public:
  // Z: the daughter's atomic number, negative for positron emission; A its
  // mass number; endpoint: the highest kinetic energy; uniqueOrder: 0 for
  // the allowed shape, L for a unique L-th forbidden transition. The lepton
  // is an electron or positron.
  G4BetaEnergySampler(G4int Z, G4int A, G4double endpoint, G4int uniqueOrder = 0);

  G4double Sample() const;
  G4double GetEndpoint() const { return fEndpoint; }
  // Mean kinetic energy of the tabulated spectrum.
  G4double GetMeanEnergy() const { return fMean; }

private:
  G4double fEndpoint;
  G4double fStep;
  G4double fMean = 0.0;
  std::vector<G4double> fDensity;     // at the grid nodes
  std::vector<G4double> fCumulative;  // at the grid nodes, from 0
};

#endif

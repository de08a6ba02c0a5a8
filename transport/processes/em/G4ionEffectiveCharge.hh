#ifndef G4ionEffectiveCharge_hh
#define G4ionEffectiveCharge_hh

#include "globals.hh"

class G4Material;

// Mean charge of a moving ion that picks up and loses electrons, in units
// of the elementary charge, after J.F. Ziegler, J.P. Biersack and
// U. Littmark, The Stopping and Range of Ions in Solids (1985): helium by
// their fit in ln(E / keV per u) with the small target-dependent bump near
// 2 MeV/u; heavier ions by their Brandt-Kitagawa-type ionisation fraction in
// y = v / (v0 Z^(2/3)). Hydrogen ions are taken as bare.
class G4ionEffectiveCharge
{
public:
  static G4double EffectiveCharge(G4int ionZ, G4double ionMass, G4double kineticEnergy,
                                  const G4Material* material);
};

#endif

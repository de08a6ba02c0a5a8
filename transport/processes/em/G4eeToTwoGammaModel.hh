#ifndef G4eeToTwoGammaModel_hh
#define G4eeToTwoGammaModel_hh

#include "G4EmSecondary.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

// Positron annihilation into two photons: in flight with Heitler's cross
// section and photon spectrum (W. Heitler, The Quantum Theory of Radiation,
// 1954), at rest into two back-to-back photons of m_e c^2.
class G4eeToTwoGammaModel
{
public:
  // Per electron of the medium (area).
  static G4double CrossSectionPerElectron(G4double kineticEnergy);

  static void SampleSecondaries(G4double kineticEnergy, const G4ThreeVector& direction,
                                G4EmFinalState& result);
  static void SampleAtRest(G4EmFinalState& result);
};

#endif

#ifndef G4BetheBlochModel_hh
#define G4BetheBlochModel_hh

#include "G4EmSecondary.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

class G4Material;

// Ionisation by muons, hadrons and ions, for unit charge (callers scale by
// the square of the effective charge).
//
// The restricted Bethe-Bloch formula with the Sternheimer density effect,
// the spin-1/2 term where it applies, and the shell correction of Barkas
// and Berger in the parameterisation quoted by W.R. Leo (Techniques for
// Nuclear and Particle Physics Experiments, 1994, eq. 2.33), per element
// with the element's I, held at its value at beta gamma = 0.13 where the
// parameterisation ends.
//
// The Barkas and Bloch terms are neglected: below 2 MeV per proton mass,
// where they matter, the kernel takes published stopping powers instead
// (G4EmLowEnergyStopping). Radiative losses of muons (bremsstrahlung, pair
// production, photonuclear) matter only above about 100 GeV and are not
// included.
class G4BetheBlochModel
{
public:
  static G4double MaxSecondaryEnergy(G4double mass, G4double kineticEnergy);

  // Restricted stopping power (energy per length) for unit charge; spin is
  // 0 or 1/2.
  static G4double ComputeDEDX(const G4Material* material, G4double mass, G4double spin,
                              G4double kineticEnergy, G4double cut);
  // Delta rays above the cut, per electron of the medium (area), unit charge.
  static G4double CrossSectionPerElectron(G4double mass, G4double spin, G4double kineticEnergy,
                                          G4double cut);

  // Material shell correction 2C/Z of the Bethe bracket.
  static G4double ShellCorrection(const G4Material* material, G4double betaGamma);

  // Samples one delta ray above the cut for a particle of the given charge.
  static void SampleSecondaries(G4double mass, G4double spin, G4double kineticEnergy,
                                G4double cut, const G4ThreeVector& direction,
                                G4EmFinalState& result);

};

#endif

#ifndef G4BetheBlochModel_hh
#define G4BetheBlochModel_hh

#include "G4EmSecondary.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

class G4Material;

// Ionisation by muons, hadrons and ions, for unit charge (callers scale by
// the square of the effective charge).
//
// Above 2 MeV per proton mass the restricted Bethe-Bloch formula with the
// Sternheimer density effect, the spin-1/2 term where it applies, and the
// shell correction of Barkas and Berger in the parameterisation quoted by
// W.R. Leo (Techniques for Nuclear and Particle Physics Experiments, 1994,
// eq. 2.33), per element with the element's I, held at its value at
// beta gamma = 0.13 where the parameterisation ends.
//
// Below, a smooth form of the Varelas-Biersack type joined continuously at
// 2 MeV: 1/S = 1/S_low + 1/S_high, with S_high the Bethe logarithm kept
// positive as ln(1 + 2 m c^2 beta^2 gamma^2 / I) and S_low growing as
// T^0.45 (velocity-proportional stopping); their crossover sits at
// 1.45 (M / 2 m_e) I, where the Bethe argument is a few times I, which
// places the stopping maximum where it is measured for water.
//
// Radiative losses of muons (bremsstrahlung, pair production, photonuclear)
// matter only above about 100 GeV and are not included; the Barkas and
// Bloch terms are neglected.
class G4BetheBlochModel
{
public:
  // Kinetic energy per proton mass below which the low-energy form applies.
  static G4double LowEnergyLimit();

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

private:
  static G4double BetheDEDX(const G4Material* material, G4double mass, G4double spin,
                            G4double kineticEnergy, G4double cut);
  static G4double LowEnergyShape(const G4Material* material, G4double mass,
                                 G4double kineticEnergy);
};

#endif

#ifndef G4UniversalFluctuation_hh
#define G4UniversalFluctuation_hh

#include "globals.hh"

class G4Material;

// Fluctuations of the continuous energy loss of a charged particle along a
// step, about the mean loss the stopping-power tables give.
//
// Thick steps, where many collisions near the cut contribute: a Gaussian
// with Bohr's variance for transfers up to the cut,
//   sigma^2 = 2 pi r_e^2 m c^2 n_el z^2 s T_cut (1/beta^2 - 1/2),
// replaced by a gamma distribution of the same mean and variance when it
// would reach below zero.
// Thin steps: Urban's model (GEANT3 PHYS332; Geant4 Physics Reference
// Manual): excitations of a two-level atom (energies E1, E2, oscillator
// strengths f1, f2 from the material) with Poisson numbers, and ionisations
// with a 1/E^2 spectrum from E0 = 10 eV to the cut, the fraction r of the
// mean loss; their expectations add up to the mean loss exactly. This
// reproduces the Landau-Vavilov shape of thin absorbers. Where a share is
// the sum of many small terms (more than 16 excitations of a level, the
// ionisations below the eight largest) it is drawn as one Gaussian of the
// same mean and variance, as Urban's model allows; only the skewed tail is
// drawn term by term, so a step costs about a dozen random numbers.
class G4UniversalFluctuation
{
public:
  // Energy lost along the step: a sample about meanLoss. charge in units
  // of eplus; cut is the delta-ray production threshold of the particle.
  static G4double SampleFluctuations(const G4Material* material, G4double mass, G4double charge,
                                     G4double kineticEnergy, G4double meanLoss,
                                     G4double stepLength, G4double cut);

  // Bohr variance of the restricted loss over the step.
  static G4double Dispersion(const G4Material* material, G4double mass, G4double charge,
                             G4double kineticEnergy, G4double stepLength, G4double cut);

private:
  static G4double MaxSecondaryEnergy(G4double mass, G4double kineticEnergy);
};

#endif

#ifndef G4eBremsstrahlungModel_hh
#define G4eBremsstrahlungModel_hh

#include "G4EmSecondary.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

class G4Material;

// Bremsstrahlung of electrons and positrons (the positron taken as the
// electron). The photon spectrum per atom is
//   k dsigma/dk = alpha r_e^2 Z (Z + xi) B(E0, k) F_E S,
// with
//  - B: the Bethe-Heitler Born cross section without screening for any
//    energy (formula 3BN of H.W. Koch and J.W. Motz, Rev. Mod. Phys. 31
//    (1959) 920), which the extreme-relativistic result is the limit of;
//  - F_E: Elwert's factor, the Coulomb correction of the non-relativistic
//    regime (largest near the tip of the spectrum);
//  - S: the screening (and, at high energy, Coulomb) reduction, the ratio of
//    Tsai's (Rev. Mod. Phys. 46 (1974) 815) extreme-relativistic cross
//    section for the screened atom, with the Davies-Bethe-Maximon
//    correction f_c, to its form for the bare nucleus; the screening
//    functions are Bethe and Heitler's integrals over the Hartree-Fock
//    form factor of the photon data, and S goes to 1 where screening no
//    longer matters;
//  - xi = L'_rad / (L_rad - f_c): emission in the field of the atomic
//    electrons (Tsai), the radiation logarithms from the Hartree-Fock form
//    factor and incoherent scattering function.
// f_c is faded in over 2 to 50 MeV of kinetic energy, being a high-energy
// result.
// Dielectric and LPM suppression are neglected. Photons below the gamma cut
// are a continuous loss; above it, secondaries.
class G4eBremsstrahlungModel
{
public:
  // k dsigma/dk per atom (area), for an electron of the given kinetic energy.
  static G4double ScaledDifferentialCrossSection(G4int Z, G4double kineticEnergy, G4double k);

  // Restricted radiative stopping power (energy per length) below the cut.
  static G4double ComputeDEDX(const G4Material* material, G4double kineticEnergy, G4double cut);
  // Photon emission above the cut, per atom (area).
  static G4double CrossSectionPerAtom(G4int Z, G4double kineticEnergy, G4double cut);

  // Emits one photon above the cut; the electron keeps its direction.
  static void SampleSecondaries(G4int Z, G4double kineticEnergy, G4double cut,
                                const G4ThreeVector& direction, G4EmFinalState& result);
  // The same with a bound on k dsigma/dk over [cut, kineticEnergy] known
  // beforehand (from SamplingBound, tabulated by the caller); a bound found
  // too low is replaced by a fresh scan.
  static void SampleSecondaries(G4int Z, G4double kineticEnergy, G4double cut, G4double bound,
                                const G4ThreeVector& direction, G4EmFinalState& result);
  // An upper bound of k dsigma/dk (in the units the sampler uses) over the
  // photon energies above the cut: a scan in ln k with a margin.
  static G4double SamplingBound(G4int Z, G4double kineticEnergy, G4double cut);
};

#endif

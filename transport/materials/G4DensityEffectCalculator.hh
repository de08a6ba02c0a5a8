#ifndef G4DensityEffectCalculator_hh
#define G4DensityEffectCalculator_hh

#include <vector>

#include "globals.hh"

class G4Material;

// The density-effect correction delta of a material worked out from its
// atomic shells with Sternheimer's oscillator model (Phys. Rev. 88 (1952)
// 851; Sternheimer, Seltzer and Berger, Phys. Rev. B 26 (1982) 6067), the
// method behind the published electron stopping powers.
//
// Every shell is an oscillator of strength f_i (its share of the electrons)
// at frequency rho E_i / (h omega_p), E_i its binding energy; the factor rho
// is chosen so that the oscillators give the material's mean excitation
// energy I:
//   ln I = sum f_i ln(h omega_p l_i),  l_i^2 = (rho E_i / h omega_p)^2 + 2/3 f_i.
// At a speed beta the correction is
//   delta = sum f_i ln(1 + L / l_i^2) - L (1 - beta^2),
// where L solves  1 / (beta gamma)^2 = sum f_i / ((rho E_i / h omega_p)^2 + L);
// without a positive solution delta is zero (below the insulator's threshold).
// A conductor's valence electrons (Sternheimer, Seltzer and Berger 1982) are
// one free level instead: nu = 0 and l^2 = f_c, so delta never vanishes.
// High above it delta tends to 2 ln10 X - Cbar with Cbar = 1 + 2 ln(I / h omega_p).
class G4DensityEffectCalculator
{
public:
  // The shells of the material's elements, with I and the plasma energy as
  // given (the material's own may not be set yet).
  G4DensityEffectCalculator(const G4Material* material, G4double meanExcitationEnergy,
                            G4double plasmaEnergy);

  // False when shell data are missing for an element or no rho gives I:
  // the calculator has nothing to say then.
  G4bool IsValid() const { return fValid; }
  // The factor rho that reproduces I.
  G4double GetSternheimerFactor() const { return fRho; }
  // delta at x = log10(beta gamma).
  G4double ComputeDensityCorrection(G4double x) const;

private:
  struct Oscillator
  {
    G4double strength = 0.;   // f_i
    G4double frequency2 = 0.; // (rho E_i / h omega_p)^2
    G4double level2 = 0.;     // l_i^2
  };
  // The shells before rho is known: strength and E_i / h omega_p, or the
  // conduction electrons of a conductor.
  struct Shell
  {
    G4double strength;
    G4double energy;
    G4bool free;
  };
  static G4double Level2(const Shell& shell, G4double rho);
  G4bool FindSternheimerFactor(const std::vector<Shell>& shells, G4double logI);

  std::vector<Oscillator> fOscillators;
  // sum f_i / nu_i^2: 1 / (beta gamma)^2 below which delta is zero, or
  // infinite when a shell is free (binding energy zero).
  G4double fThreshold = 0.;
  G4double fRho = 0.;
  G4bool fValid = false;
};

#endif

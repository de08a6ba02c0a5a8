#ifndef G4BetaDecayCorrections_hh
#define G4BetaDecayCorrections_hh

#include "globals.hh"

// Coulomb and forbiddenness corrections to the statistical beta spectrum
// p W (W0 - W)^2, all in units of the electron mass (W total lepton energy,
// p its momentum, q the neutrino's energy).
//
// The Fermi function is the relativistic one of a point nucleus taken at the
// nuclear radius R = 1.2 A^(1/3) fm,
//   F0 = 2 (1 + g) (2 p R)^(2g - 2) exp(pi eta) |Gamma(g + i eta)|^2 / Gamma(2g + 1)^2,
//   g = sqrt(1 - (alpha Z)^2), eta = alpha Z W / p,
// with Z positive for electron and negative for positron emission (H. Behrens
// and W. Buehring, Electron Radial Wave Functions and Nuclear Beta-decay,
// Oxford 1982). Unique forbidden transitions of order L (spin change L + 1,
// with a parity change for odd L) take the shape factor
//   C = sum_{k=1}^{L+1} lambda_k p^(2k-2) q^(2L+2-2k) / ((2k-1)! (2L+3-2k)!),
// lambda_k = F_{k-1} / F0 the generalised Fermi functions of the same
// authors (E. J. Konopinski, The Theory of Beta Radioactivity, Oxford 1966),
// which gives Sr-90, Y-90 and Cs-137 their measured mean energies where the
// allowed shape falls 10 % short.
class G4BetaDecayCorrections
{
public:
  // Z is the daughter's atomic number, negative for positron emission; A its
  // mass number.
  G4BetaDecayCorrections(G4int Z, G4int A);

  // F0 at total lepton energy W > 1.
  G4double FermiFunction(G4double W) const;

  // Shape factor of a unique forbidden transition of order L (1 for L = 0,
  // allowed) at total lepton energy W and neutrino energy q.
  G4double ShapeFactor(G4int L, G4double W, G4double q) const;

private:
  // log F_{k-1}(W), k >= 1.
  G4double LogGeneralisedFermi(G4int k, G4double W) const;

  G4double fAlphaZ;
  G4double fRadius;  // units of hbar / (m_e c)
};

#endif

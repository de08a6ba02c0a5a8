#ifndef G4BetheHeitlerModel_hh
#define G4BetheHeitlerModel_hh

#include "G4EmSecondary.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

// Electron-positron pair production by photons in the field of the nucleus
// and of the atomic electrons. Per atom,
//   sigma = alpha r_e^2 Z (Z + eta) C_r [B(k) S(k, Z) - 28/9 f_c(Z) h(k)]
// with k = E / m_e c^2 and
//  - B(k): the unscreened Born cross section of Bethe and Heitler in the
//    closed forms of L.C. Maximon, J. Res. NBS 72B (1968) 79 (threshold
//    expansion below k = 4.5, high-energy expansion above);
//  - S(k, Z): the screening reduction, the ratio of the integrals of the
//    screened (exponential screening, radius 124 Z^(-1/3) hbar / m_e c so that
//    complete screening gives Tsai's radiation logarithm) to the unscreened
//    relativistic differential cross section in the form of J. Baro et al.,
//    Radiat. Phys. Chem. 44 (1994) 531, taken at k = 10 and running linearly
//    to 1 at threshold below;
//  - f_c(Z): the Davies-Bethe-Maximon Coulomb correction, reached at high
//    energy, with h(k) = 1 - 1.35 tanh(9.5 / k) + 0.5 (2 / k)^2, which turns
//    it into the enhancement known near threshold; h was fitted to the
//    Hubbell-Seltzer attenuation coefficients of lead from 1.25 to 20 MeV;
//  - eta: pair production on the atomic electrons (threshold 4 m_e c^2),
//    rising towards Tsai's complete-screening ratio L'_rad / (L_rad - f_c)
//    with the energy dependence of Baro et al.;
//  - C_r = 1.0093, the radiative correction.
// The Landau-Pomeranchuk-Migdal suppression, which matters only far above
// the TeV, is neglected.
class G4BetheHeitlerModel
{
public:
  static G4double ThresholdEnergy();

  // Total cross section per atom (area); slow, for table builders.
  static G4double CrossSectionPerAtom(G4int Z, G4double energy);

  // The photon disappears; electron and positron share E - 2 m_e c^2 and
  // leave at polar angles of order m_e c^2 / E, on opposite azimuths.
  void SampleSecondaries(G4double energy, const G4ThreeVector& direction, G4int Z,
                         G4EmFinalState& result) const;

  // cos(theta) of a lepton (or of a photon it radiates) of the given kinetic
  // energy and mass about the parent direction, from 1 / (1 - beta cos)^2:
  // angles of order m c^2 / E.
  static G4double SampleCosTheta(G4double kineticEnergy, G4double mass);

private:
  // 2 (eps - 1/2)^2 phi1 + phi2 of the screened relativistic cross section;
  // coulombWeight scales the Coulomb correction.
  static G4double Bracket(G4double Z, G4double kappa, G4double eps, G4double coulombWeight);
  static G4double ScreeningFactor(G4double Z, G4double kappa);
};

#endif

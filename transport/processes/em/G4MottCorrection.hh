#ifndef G4MottCorrection_hh
#define G4MottCorrection_hh

#include <algorithm>
#include <cmath>

#include "G4PhysicalConstants.hh"
#include "globals.hh"

// The spin and charge of an electron or positron change its screened
// Rutherford scattering on a nucleus by the ratio of Mott's cross section
// to Rutherford's, to first order in alpha Z (W. A. McKinley and H.
// Feshbach, Phys. Rev. 74 (1948) 1759):
//   R(mu) = 1 - beta^2 mu + c (sqrt(mu) - mu),  c = +-pi alpha Z beta,
// mu = sin^2(theta / 2), c positive for electrons and negative for
// positrons. R is 1 in the forward direction, so the width of the
// scattering is Rutherford's; the large angles, which set the transport
// mean free path, are weakened (by some 5 % of lambda1 in water at MeV
// energies).
// Built without arguments it is no correction: R = 1.
class G4MottCorrection
{
public:
  G4MottCorrection() = default;
  // Inline: the scattering builds one on every electron step.
  G4MottCorrection(G4double beta2, G4double Z, G4bool positron)
    : fBeta2(std::clamp(beta2, 0., 1.))
  {
    fC = (positron ? -CLHEP::pi : CLHEP::pi) * CLHEP::fine_structure_const * Z * std::sqrt(fBeta2);
    // dR/dmu = -beta^2 + c (1 / (2 sqrt(mu)) - 1) vanishes at sqrt(mu) =
    // r = c / (2 (beta^2 + c)), the only maximum inside (0, 1] for c > 0,
    // where R = 1 + c r - (beta^2 + c) r^2 = 1 + c^2 / (4 (beta^2 + c)).
    if (fC > 0.) fMax = std::max(1., 1. + fC * fC / (4. * (fBeta2 + fC)));
  }

  G4double Ratio(G4double mu) const { return 1. - fBeta2 * mu + fC * (std::sqrt(mu) - mu); }
  // The largest R over 0 <= mu <= 1, at least 1.
  G4double Max() const { return fMax; }
  // int_0^1 mu R(mu) / (mu + A)^2 dmu: the transport integral of the
  // corrected law of screening A.
  G4double TransportIntegral(G4double a) const;

private:
  G4double fBeta2 = 0.;
  G4double fC = 0.;
  G4double fMax = 1.;
};

#endif

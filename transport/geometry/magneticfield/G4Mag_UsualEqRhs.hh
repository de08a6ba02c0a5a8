#ifndef G4Mag_UsualEqRhs_hh
#define G4Mag_UsualEqRhs_hh

#include "G4Mag_EqRhs.hh"

// The Lorentz force on a charge: dx/ds = p/|p|, dp/ds = q c (p/|p|) x B, and
// the time dt/ds = 1/v.
class G4Mag_UsualEqRhs : public G4Mag_EqRhs
{
public:
  explicit G4Mag_UsualEqRhs(G4MagneticField* MagField) : G4Mag_EqRhs(MagField) {}
  ~G4Mag_UsualEqRhs() override = default;

  void EvaluateRhsGivenB(const G4double y[], const G4double B[3], G4double dydx[]) const override;
};

#endif

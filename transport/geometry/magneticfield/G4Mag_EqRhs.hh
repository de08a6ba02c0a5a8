#ifndef G4Mag_EqRhs_hh
#define G4Mag_EqRhs_hh

#include "G4EquationOfMotion.hh"

class G4MagneticField;

// Motion of a charged particle in a magnetic field: keeps the coefficient
// charge x c that turns a field into a rate of change of momentum.
class G4Mag_EqRhs : public G4EquationOfMotion
{
public:
  explicit G4Mag_EqRhs(G4MagneticField* magField);
  ~G4Mag_EqRhs() override = default;

  void SetChargeMomentumMass(G4ChargeState particleCharge, G4double MomentumXc,
                             G4double MassXc2) override;
  G4double FCof() const { return fCof; }
  G4double GetMass() const { return fMass; }

private:
  G4double fCof = 0.;
  G4double fMass = 0.;
};

#endif

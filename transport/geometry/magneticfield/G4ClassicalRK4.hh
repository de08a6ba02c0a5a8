/*
 * Supplies the plain step and the order, 4, from which the base class derives its step-doubling
 * correction of 1/15 and the driver its step-size exponents.
 */
#ifndef G4ClassicalRK4_hh
#define G4ClassicalRK4_hh

#include "G4MagErrorStepper.hh"

class G4Mag_EqRhs;

// The classical fourth-order Runge-Kutta method.
class G4ClassicalRK4 : public G4MagErrorStepper
{
public:
  explicit G4ClassicalRK4(G4Mag_EqRhs* EquationMotion, G4int numberOfVariables = 6);
  ~G4ClassicalRK4() override = default;

  void DumbStepper(const G4double y[], const G4double dydx[], G4double h, G4double yout[]) override;
  G4int IntegratorOrder() const override { return 4; }
};

#endif

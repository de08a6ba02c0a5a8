#ifndef G4MagIntegratorStepper_hh
#define G4MagIntegratorStepper_hh

#include "G4EquationOfMotion.hh"
#include "G4Types.hh"

// One integration step of an equation of motion, with an error estimate.
// States are arrays of G4FieldTrack::ncompSVEC entries, of which the first
// GetNumberOfVariables() are integrated; the others are carried along.
class G4MagIntegratorStepper
{
public:
  G4MagIntegratorStepper(G4EquationOfMotion* Equation, G4int numIntegrationVariables,
                         G4int numStateVariables = 12, G4bool isFSAL = false);
  virtual ~G4MagIntegratorStepper() = default;
  G4MagIntegratorStepper(const G4MagIntegratorStepper&) = delete;
  G4MagIntegratorStepper& operator=(const G4MagIntegratorStepper&) = delete;

  // Advances y (with derivatives dydx) by h into yout; yerr gets the error.
  virtual void Stepper(const G4double y[], const G4double dydx[], G4double h, G4double yout[],
                       G4double yerr[]) = 0;
  // Distance of the middle of the last step from its chord.
  virtual G4double DistChord() const = 0;
  virtual G4int IntegratorOrder() const = 0;

  void RightHandSide(const G4double y[], G4double dydx[]) const { fEquation->RightHandSide(y, dydx); }

  G4EquationOfMotion* GetEquationOfMotion() { return fEquation; }
  const G4EquationOfMotion* GetEquationOfMotion() const { return fEquation; }
  void SetEquationOfMotion(G4EquationOfMotion* newEquation) { fEquation = newEquation; }
  G4int GetNumberOfVariables() const { return fNoIntegrationVariables; }
  G4int GetNumberOfStateVariables() const { return fNoStateVariables; }
  G4bool IsFSAL() const { return fIsFSAL; }

private:
  G4EquationOfMotion* fEquation;
  G4int fNoIntegrationVariables;
  G4int fNoStateVariables;
  G4bool fIsFSAL;
};

#endif

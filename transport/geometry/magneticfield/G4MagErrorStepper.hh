#ifndef G4MagErrorStepper_hh
#define G4MagErrorStepper_hh

#include "G4MagIntegratorStepper.hh"
#include "G4ThreeVector.hh"

// Error estimate by step doubling: one step of h against two of h/2. The two
// half steps, corrected by Richardson extrapolation, are the result; their
// middle point gives the chord distance.
class G4MagErrorStepper : public G4MagIntegratorStepper
{
public:
  G4MagErrorStepper(G4EquationOfMotion* Equation, G4int numIntegrationVariables,
                    G4int numStateVariables = 12);
  ~G4MagErrorStepper() override = default;

  void Stepper(const G4double y[], const G4double dydx[], G4double h, G4double yout[],
               G4double yerr[]) override;
  G4double DistChord() const override;

  // One plain step of the method, without error estimate.
  virtual void DumbStepper(const G4double y[], const G4double dydx[], G4double h, G4double yout[]) = 0;

private:
  G4ThreeVector fInitialPoint;
  G4ThreeVector fMidPoint;
  G4ThreeVector fFinalPoint;
};

#endif

#ifndef G4MagInt_Driver_hh
#define G4MagInt_Driver_hh

#include "G4Types.hh"

class G4EquationOfMotion;
class G4FieldTrack;
class G4MagIntegratorStepper;

// Drives a stepper along a curve: with step-size control to a relative
// accuracy (AccurateAdvance), or in one step that reports its chord distance
// and error (QuickAdvance). Steps shorter than the minimum are taken without
// error control.
class G4MagInt_Driver
{
public:
  G4MagInt_Driver(G4double hminimum, G4MagIntegratorStepper* pItsStepper,
                  G4int numberOfComponents = 6, G4int statisticsVerbosity = 1);
  virtual ~G4MagInt_Driver() = default;
  G4MagInt_Driver(const G4MagInt_Driver&) = delete;
  G4MagInt_Driver& operator=(const G4MagInt_Driver&) = delete;

  // Advances the track by exactly hstep along the curve, each step accurate
  // to eps relative to its length (position) and to the momentum. False if
  // it could not get there within the allowed number of steps.
  virtual G4bool AccurateAdvance(G4FieldTrack& y_current, G4double hstep, G4double eps,
                                 G4double hinitial = 0.);
  // One step of hstep: dchord_step gets the distance of the curve from its
  // chord, dyerr an estimate of the position error.
  virtual G4bool QuickAdvance(G4FieldTrack& y_val, const G4double dydx[], G4double hstep,
                              G4double& dchord_step, G4double& dyerr);

  // Tries htry from x, shrinking it until the step is accurate to eps;
  // hdid is what was done, hnext a proposal for the next step.
  void OneGoodStep(G4double y[], const G4double dydx[], G4double& x, G4double htry, G4double eps,
                   G4double& hdid, G4double& hnext);

  G4double GetHmin() const { return fMinimumStep; }
  void SetHmin(G4double hmin) { fMinimumStep = hmin; }
  G4int GetMaxNoSteps() const { return fMaxNoSteps; }
  void SetMaxNoSteps(G4int n) { fMaxNoSteps = n; }
  G4MagIntegratorStepper* GetStepper() { return fStepper; }
  const G4MagIntegratorStepper* GetStepper() const { return fStepper; }
  G4EquationOfMotion* GetEquationOfMotion();
  G4int GetNumberOfVariables() const { return fNoIntegrationVariables; }

private:
  G4double fMinimumStep;
  G4MagIntegratorStepper* fStepper;
  G4int fNoIntegrationVariables;
  G4int fMaxNoSteps = 10000;
  // Step-size control: safety factor, growth and shrink exponents and limits.
  G4double fSafety = 0.9;
  G4double fPowerShrink;
  G4double fPowerGrow;
  G4double fErrorConstraint;
  G4double fMaxIncrease = 5.;
  G4double fMaxDecrease = 0.1;
};

#endif

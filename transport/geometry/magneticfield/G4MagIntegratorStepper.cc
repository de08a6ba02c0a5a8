/*
 * Stores the equation and the variable counts, raising the state count to at least the integrated
 * count, and reports a null equation or an unsupported count as a fatal argument error.
 */
#include "G4MagIntegratorStepper.hh"

#include <algorithm>

#include "G4Exception.hh"

G4MagIntegratorStepper::G4MagIntegratorStepper(G4EquationOfMotion* Equation,
                                               G4int numIntegrationVariables,
                                               G4int numStateVariables, G4bool isFSAL)
  : fEquation(Equation), fNoIntegrationVariables(numIntegrationVariables),
    fNoStateVariables(std::max(numStateVariables, numIntegrationVariables)), fIsFSAL(isFSAL)
{
  if (Equation == nullptr) {
    G4Exception("G4MagIntegratorStepper", "GeomField0003", FatalErrorInArgument,
                "A stepper needs an equation of motion.");
  }
  // Slots 0 to 5 hold position and momentum and slot 7 the time, so eight is the smallest count
  // that integrates time.
  if (numIntegrationVariables < 6 || numIntegrationVariables > 8) {
    G4ExceptionDescription ed;
    ed << "A stepper integrates 6 (position and momentum) or 8 (with time) variables, not "
       << numIntegrationVariables << '.';
    G4Exception("G4MagIntegratorStepper", "GeomField0003", FatalErrorInArgument, ed);
  }
}

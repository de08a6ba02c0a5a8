/*
 * Builds a command from three 'd' parameters, leaves their names and defaults to the vector
 * helpers of G4UIcommand, and reads the typed values back through ConvertTo3Vector.
 */
#include "G4UIcmdWith3Vector.hh"

#include "G4UIparameter.hh"

G4UIcmdWith3Vector::G4UIcmdWith3Vector(const char* theCommandPath, G4UImessenger* theMessenger)
  : G4UIcommand(theCommandPath, theMessenger)
{
  // The vector helpers reach these by index 0 to 2, so they are added before any setter can run.
  for (G4int i = 0; i < 3; ++i) SetParameter(new G4UIparameter('d'));
}

void G4UIcmdWith3Vector::SetParameterName(const char* theNameX, const char* theNameY,
                                          const char* theNameZ, G4bool omittable,
                                          G4bool currentAsDefault)
{
  SetVectorParameterNames(theNameX, theNameY, theNameZ, omittable, currentAsDefault);
}

void G4UIcmdWith3Vector::SetDefaultValue(const G4ThreeVector& defVal) { SetVectorDefaultValue(defVal); }

G4ThreeVector G4UIcmdWith3Vector::GetNew3VectorValue(const char* paramString)
{
  return ConvertTo3Vector(paramString);
}

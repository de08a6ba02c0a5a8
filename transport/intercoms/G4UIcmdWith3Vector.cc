#include "G4UIcmdWith3Vector.hh"

#include "G4UIparameter.hh"

G4UIcmdWith3Vector::G4UIcmdWith3Vector(const char* theCommandPath, G4UImessenger* theMessenger)
  : G4UIcommand(theCommandPath, theMessenger)
{
  for (G4int i = 0; i < 3; ++i) SetParameter(new G4UIparameter('d'));
}

void G4UIcmdWith3Vector::SetParameterName(const char* theNameX, const char* theNameY,
                                          const char* theNameZ, G4bool omittable,
                                          G4bool currentAsDefault)
{
  const char* names[3] = {theNameX, theNameY, theNameZ};
  for (G4int i = 0; i < 3; ++i) {
    G4UIparameter* p = GetParameter(i);
    p->SetParameterName(names[i]);
    p->SetOmittable(omittable);
    p->SetCurrentAsDefault(currentAsDefault);
  }
}

void G4UIcmdWith3Vector::SetDefaultValue(const G4ThreeVector& defVal)
{
  for (G4int i = 0; i < 3; ++i) GetParameter(i)->SetDefaultValue(defVal[i]);
}

G4ThreeVector G4UIcmdWith3Vector::GetNew3VectorValue(const char* paramString)
{
  return ConvertTo3Vector(paramString);
}

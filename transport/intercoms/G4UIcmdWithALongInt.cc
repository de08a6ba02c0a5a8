/*
 * Wraps a single 'l' parameter: the setters configure parameter 0, and GetNewLongIntValue parses
 * the first word of the text it gets.
 */
#include "G4UIcmdWithALongInt.hh"

#include "G4UIparameter.hh"

G4UIcmdWithALongInt::G4UIcmdWithALongInt(const char* theCommandPath, G4UImessenger* theMessenger)
  : G4UIcommand(theCommandPath, theMessenger)
{
  SetParameter(new G4UIparameter('l'));
}

void G4UIcmdWithALongInt::SetParameterName(const char* theName, G4bool omittable, G4bool currentAsDefault)
{
  G4UIparameter* p = GetParameter(0);
  p->SetParameterName(theName);
  p->SetOmittable(omittable);
  p->SetCurrentAsDefault(currentAsDefault);
}

void G4UIcmdWithALongInt::SetDefaultValue(G4long defVal)
{
  // The G4long overload is chosen here, so the default is written without passing through a
  // narrower type.
  GetParameter(0)->SetDefaultValue(ConvertToString(defVal).c_str());
}

G4long G4UIcmdWithALongInt::GetNewLongIntValue(const char* paramString) { return ConvertToLongInt(paramString); }

/*
 * Wraps a single 'i' parameter: the setters configure parameter 0, and GetNewIntValue parses the
 * first word of the text it gets.
 */
#include "G4UIcmdWithAnInteger.hh"

#include "G4UIparameter.hh"

G4UIcmdWithAnInteger::G4UIcmdWithAnInteger(const char* theCommandPath, G4UImessenger* theMessenger)
  : G4UIcommand(theCommandPath, theMessenger)
{
  SetParameter(new G4UIparameter('i'));
}

void G4UIcmdWithAnInteger::SetParameterName(const char* theName, G4bool omittable, G4bool currentAsDefault)
{
  G4UIparameter* p = GetParameter(0);
  p->SetParameterName(theName);
  p->SetOmittable(omittable);
  p->SetCurrentAsDefault(currentAsDefault);
}

void G4UIcmdWithAnInteger::SetDefaultValue(G4int defVal)
{
  // The default is kept as text, because DoIt copies it into the list when the value is omitted.
  GetParameter(0)->SetDefaultValue(ConvertToString(defVal).c_str());
}

G4int G4UIcmdWithAnInteger::GetNewIntValue(const char* paramString) { return ConvertToInt(paramString); }

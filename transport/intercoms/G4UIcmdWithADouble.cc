/*
 * Wraps a single 'd' parameter: the setters configure parameter 0, and GetNewDoubleValue parses
 * the first word of the text it gets.
 */
#include "G4UIcmdWithADouble.hh"

#include "G4UIparameter.hh"

G4UIcmdWithADouble::G4UIcmdWithADouble(const char* theCommandPath, G4UImessenger* theMessenger)
  : G4UIcommand(theCommandPath, theMessenger)
{
  SetParameter(new G4UIparameter('d'));
}

void G4UIcmdWithADouble::SetParameterName(const char* theName, G4bool omittable, G4bool currentAsDefault)
{
  G4UIparameter* p = GetParameter(0);
  p->SetParameterName(theName);
  p->SetOmittable(omittable);
  p->SetCurrentAsDefault(currentAsDefault);
}

void G4UIcmdWithADouble::SetDefaultValue(G4double defVal)
{
  // The default is kept as text, because DoIt copies it into the list when the value is omitted.
  GetParameter(0)->SetDefaultValue(ConvertToString(defVal).c_str());
}

G4double G4UIcmdWithADouble::GetNewDoubleValue(const char* paramString) { return ConvertToDouble(paramString); }

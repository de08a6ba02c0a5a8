/*
 * Wraps a single 'b' parameter: the setters configure parameter 0, and GetNewBoolValue reads the
 * text that DoIt passes on.
 */
#include "G4UIcmdWithABool.hh"

#include "G4UIparameter.hh"

G4UIcmdWithABool::G4UIcmdWithABool(const char* theCommandPath, G4UImessenger* theMessenger)
  : G4UIcommand(theCommandPath, theMessenger)
{
  SetParameter(new G4UIparameter('b'));
}

void G4UIcmdWithABool::SetParameterName(const char* theName, G4bool omittable, G4bool currentAsDefault)
{
  G4UIparameter* p = GetParameter(0);
  p->SetParameterName(theName);
  p->SetOmittable(omittable);
  p->SetCurrentAsDefault(currentAsDefault);
}

void G4UIcmdWithABool::SetDefaultValue(G4bool defVal)
{
  // The default is stored as "1" or "0", the form ConvertToString gives booleans.
  GetParameter(0)->SetDefaultValue(ConvertToString(defVal).c_str());
}

G4bool G4UIcmdWithABool::GetNewBoolValue(const char* paramString) { return ConvertToBool(paramString); }

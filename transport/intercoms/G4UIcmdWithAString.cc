/*
 * Wraps a single 's' parameter. There is no reader here, because the messenger receives the string
 * itself from DoIt.
 */
#include "G4UIcmdWithAString.hh"

#include "G4UIparameter.hh"

G4UIcmdWithAString::G4UIcmdWithAString(const char* theCommandPath, G4UImessenger* theMessenger)
  : G4UIcommand(theCommandPath, theMessenger)
{
  // As the last parameter and of type 's', this one gets the rest of the line in DoIt, blanks
  // included.
  SetParameter(new G4UIparameter('s'));
}

void G4UIcmdWithAString::SetParameterName(const char* theName, G4bool omittable,
                                          G4bool currentAsDefault)
{
  G4UIparameter* p = GetParameter(0);
  p->SetParameterName(theName);
  p->SetOmittable(omittable);
  p->SetCurrentAsDefault(currentAsDefault);
}

void G4UIcmdWithAString::SetCandidates(const char* candidateList)
{
  GetParameter(0)->SetParameterCandidates(candidateList);
}

void G4UIcmdWithAString::SetDefaultValue(const char* defVal) { GetParameter(0)->SetDefaultValue(defVal); }

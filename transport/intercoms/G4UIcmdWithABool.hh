#ifndef G4UIcmdWithABool_hh
#define G4UIcmdWithABool_hh

#include "G4UIcommand.hh"

// A command with one parameter, a boolean (1 0 true false yes no y n t f).
class G4UIcmdWithABool : public G4UIcommand
{
public:
  G4UIcmdWithABool(const char* theCommandPath, G4UImessenger* theMessenger);

  void SetParameterName(const char* theName, G4bool omittable, G4bool currentAsDefault = false);
  void SetDefaultValue(G4bool defVal);
  static G4bool GetNewBoolValue(const char* paramString);
};

#endif

/*
 * Declares a command for one plain number; the reader is static, so a messenger can parse a value
 * without a command object.
 */
#ifndef G4UIcmdWithADouble_hh
#define G4UIcmdWithADouble_hh

#include "G4UIcommand.hh"

// A command with one parameter, a real.
class G4UIcmdWithADouble : public G4UIcommand
{
public:
  G4UIcmdWithADouble(const char* theCommandPath, G4UImessenger* theMessenger);

  void SetParameterName(const char* theName, G4bool omittable, G4bool currentAsDefault = false);
  void SetDefaultValue(G4double defVal);
  static G4double GetNewDoubleValue(const char* paramString);
};

#endif

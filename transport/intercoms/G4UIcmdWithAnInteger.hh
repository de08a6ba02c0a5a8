/*
 * Declares a command for one G4int value; the default is set per object, while the reader is
 * static and depends on its text alone.
 */
#ifndef G4UIcmdWithAnInteger_hh
#define G4UIcmdWithAnInteger_hh

#include "G4UIcommand.hh"

// A command with one parameter, an integer.
class G4UIcmdWithAnInteger : public G4UIcommand
{
public:
  G4UIcmdWithAnInteger(const char* theCommandPath, G4UImessenger* theMessenger);

  void SetParameterName(const char* theName, G4bool omittable, G4bool currentAsDefault = false);
  void SetDefaultValue(G4int defVal);
  static G4int GetNewIntValue(const char* paramString);
};

#endif

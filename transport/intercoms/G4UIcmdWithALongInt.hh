/*
 * Declares a command for one G4long value, kept apart from the G4int command so that its default
 * and result use the wider type.
 */
#ifndef G4UIcmdWithALongInt_hh
#define G4UIcmdWithALongInt_hh

#include "G4UIcommand.hh"

// A command with one parameter, a long integer.
class G4UIcmdWithALongInt : public G4UIcommand
{
public:
  G4UIcmdWithALongInt(const char* theCommandPath, G4UImessenger* theMessenger);

  void SetParameterName(const char* theName, G4bool omittable, G4bool currentAsDefault = false);
  void SetDefaultValue(G4long defVal);
  static G4long GetNewLongIntValue(const char* paramString);
};

#endif

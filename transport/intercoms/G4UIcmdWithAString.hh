#ifndef G4UIcmdWithAString_hh
#define G4UIcmdWithAString_hh

#include "G4UIcommand.hh"

// A command with one string parameter, which takes the rest of the line.
class G4UIcmdWithAString : public G4UIcommand
{
public:
  G4UIcmdWithAString(const char* theCommandPath, G4UImessenger* theMessenger);

  void SetParameterName(const char* theName, G4bool omittable, G4bool currentAsDefault = false);
  void SetCandidates(const char* candidateList);
  void SetDefaultValue(const char* defVal);
};

#endif

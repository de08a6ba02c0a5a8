#ifndef G4UIcmdWithoutParameter_hh
#define G4UIcmdWithoutParameter_hh

#include "G4UIcommand.hh"

// A command that takes no parameter; anything after its path is ignored.
class G4UIcmdWithoutParameter : public G4UIcommand
{
public:
  G4UIcmdWithoutParameter(const char* theCommandPath, G4UImessenger* theMessenger)
    : G4UIcommand(theCommandPath, theMessenger)
  {}
};

#endif

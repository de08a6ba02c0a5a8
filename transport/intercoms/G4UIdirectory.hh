#ifndef G4UIdirectory_hh
#define G4UIdirectory_hh

#include "G4UIcommand.hh"

// Gives a command directory ("/gun/") its guidance; the path ends with '/'.
class G4UIdirectory : public G4UIcommand
{
public:
  explicit G4UIdirectory(const char* theCommandPath, G4bool commandsToBeBroadcasted = true);
  explicit G4UIdirectory(const G4String& theCommandPath, G4bool commandsToBeBroadcasted = true);
  ~G4UIdirectory() override = default;

  G4int DoIt(G4String parameterList) override;
};

#endif

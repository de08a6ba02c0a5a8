#ifndef G4coutDestination_hh
#define G4coutDestination_hh

#include "G4String.hh"
#include "G4Types.hh"

// Receives the kernel's output, one flushed chunk at a time.
class G4coutDestination
{
public:
  G4coutDestination() = default;
  virtual ~G4coutDestination();

  virtual G4int ReceiveG4debug(const G4String& msg);
  virtual G4int ReceiveG4cout(const G4String& msg);
  virtual G4int ReceiveG4cerr(const G4String& msg);
};

#endif

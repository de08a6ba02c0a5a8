#ifndef G4VStateDependent_hh
#define G4VStateDependent_hh

#include "G4ApplicationState.hh"
#include "G4Types.hh"

// Told of every change of application state; registers itself on creation.
class G4VStateDependent
{
public:
  explicit G4VStateDependent(G4bool bottom = false);
  virtual ~G4VStateDependent();
  G4VStateDependent(const G4VStateDependent&) = delete;
  G4VStateDependent& operator=(const G4VStateDependent&) = delete;

  // Returning false vetoes the change.
  virtual G4bool Notify(G4ApplicationState requestedState) = 0;
};

#endif

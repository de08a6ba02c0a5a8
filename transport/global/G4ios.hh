#ifndef G4ios_hh
#define G4ios_hh

#include <iostream>
#include <sstream>

#include "G4Types.hh"

class G4coutDestination;

// The kernel's output streams. Each flush hands the text gathered since the
// last one, newline included, to the current destination; by default that is
// the process's own standard output and error.
extern std::ostream G4cout;
extern std::ostream G4cerr;
#define G4endl std::endl

// The destination that receives kernel output from now on; nullptr restores
// the default. The caller keeps ownership.
void G4iosSetDestination(G4coutDestination* destination);
G4coutDestination* G4iosGetDestination();

#endif

/*
 * Defines the element table as a vector of modifiable element pointers.
 */
#ifndef G4ElementTable_hh
#define G4ElementTable_hh

#include <vector>

class G4Element;
using G4ElementTable = std::vector<G4Element*>;

#endif

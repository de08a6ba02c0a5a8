/*
 * Defines a list of elements as pointers that cannot modify them.
 */
#ifndef G4ElementVector_hh
#define G4ElementVector_hh

#include <vector>

class G4Element;
using G4ElementVector = std::vector<const G4Element*>;

#endif

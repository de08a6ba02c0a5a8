/*
 * Names a vector of isotope pointers; a forward declaration is enough.
 */
#ifndef G4IsotopeVector_hh
#define G4IsotopeVector_hh

#include <vector>

class G4Isotope;
using G4IsotopeVector = std::vector<G4Isotope*>;

#endif

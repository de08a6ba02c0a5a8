/*
 * Aliases a vector of G4Material pointers, needing only a forward declaration of G4Material.
 */
#ifndef G4MaterialTable_hh
#define G4MaterialTable_hh

#include <vector>

class G4Material;
using G4MaterialTable = std::vector<G4Material*>;

#endif

#ifndef G4NucleiPropertiesTable_hh
#define G4NucleiPropertiesTable_hh

#include "G4Types.hh"

// Evaluated atomic masses of the nuclides the kernel knows by measurement.
class G4NucleiPropertiesTable
{
public:
  // Atomic (neutral-atom) mass in unified atomic mass units, or a negative
  // value when the nuclide is not tabulated.
  static G4double GetAtomicMassInU(G4int Z, G4int A);
  static G4bool IsInTable(G4int Z, G4int A) { return GetAtomicMassInU(Z, A) > 0.0; }
  static G4int GetNumberOfEntries();
};

#endif

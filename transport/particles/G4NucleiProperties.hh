#ifndef G4NucleiProperties_hh
#define G4NucleiProperties_hh

#include "globals.hh"

// Masses and binding energies of nuclei. Arguments come in the order mass
// number A, then atomic number Z, as the kernel's callers write them.
class G4NucleiProperties
{
public:
  // Mass of the bare nucleus in its ground state; 0 (with a warning) for
  // arguments that describe no nucleus.
  static G4double GetNuclearMass(G4int A, G4int Z);
  static G4double GetNuclearMass(G4double A, G4double Z);

  // Mass of the neutral atom, electrons and their binding included.
  static G4double GetAtomicMass(G4int A, G4int Z);
  static G4double GetAtomicMass(G4double A, G4double Z);

  // Energy to break the nucleus into free protons and neutrons (positive).
  static G4double GetBindingEnergy(G4int A, G4int Z);
  static G4double GetBindingEnergy(G4double A, G4double Z);

  // Atomic mass minus A unified mass units.
  static G4double GetMassExcess(G4int A, G4int Z);

  // Whether the mass comes from measurement rather than the mass formula.
  static G4bool IsInStableTable(G4int A, G4int Z);
  static G4bool IsInStableTable(G4double A, G4double Z);

  // Total binding energy of the Z atomic electrons (Lunney, Pearson and
  // Thibault, Rev. Mod. Phys. 75 (2003) 1021, eq. A4).
  static G4double ElectronBindingEnergy(G4int Z);

private:
  static G4double BindingEnergyFromFormula(G4int A, G4int Z);
  static G4bool IsValid(G4int A, G4int Z);
};

#endif

#ifndef G4NuclideTable_hh
#define G4NuclideTable_hh

#include "globals.hh"

// Half-lives and spins of the radionuclides and isomers the kernel knows:
// the ones met in medical, calibration and shielding work, with their
// daughters' long-lived parents. A nucleus that is not listed is taken as
// stable when it is made.
class G4NuclideTable
{
public:
  struct Level
  {
    G4int Z;
    G4int A;
    G4double energy;    // excitation energy (internal units)
    G4double halfLife;  // internal units
    G4int twoJ;         // twice the spin
    G4int isomer;       // 0 ground state, 1.. isomer number
  };

  static G4NuclideTable* GetNuclideTable();

  // The listed level of Z, A within the tolerance of E; nullptr otherwise.
  const Level* FindLevel(G4int Z, G4int A, G4double E) const;
  // The listed isomer number lvl (>= 1) of Z, A; nullptr otherwise.
  const Level* FindIsomer(G4int Z, G4int A, G4int lvl) const;

  // Mean life of a listed level; -1 for anything not listed.
  G4double GetMeanLife(G4int Z, G4int A, G4double E) const;

  G4double GetLevelTolerance() const { return fLevelTolerance; }
  void SetLevelTolerance(G4double tolerance) { fLevelTolerance = tolerance; }

private:
  G4NuclideTable() = default;
  G4double fLevelTolerance = 1.0e-6;  // MeV, i.e. 1 eV
};

#endif

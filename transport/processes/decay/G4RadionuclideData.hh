#ifndef G4RadionuclideData_hh
#define G4RadionuclideData_hh

#include "G4RadioactiveDecayMode.hh"
#include "globals.hh"

// One decay branch of a radionuclide, as published. Energies in keV.
struct G4RadionuclideBranch
{
  G4int Z;
  G4int A;
  G4double level;          // the decaying state's excitation (0: ground state)
  G4RadioactiveDecayMode mode;
  G4double percent;        // branching ratio, % of the nuclide's decays
  G4double daughterLevel;  // level fed (for IT the decaying level itself is left)
  G4int uniqueOrder;       // beta shape: 0 allowed, L unique L-th forbidden
  G4double Q;              // published Q of the mode, ground state to ground state
};

// One electromagnetic transition of a daughter's excited level. Energies in keV.
struct G4NuclearLevelTransition
{
  G4int Z;
  G4int A;
  G4double from;
  G4double to;
  G4double share;   // of the level's decays
  G4double alpha;   // total internal conversion coefficient (electrons per photon)
  G4double kShare;  // part of the conversions in the K shell, when it is open
};

// The kernel's built-in decay data: which nuclides decay, how, and how their
// daughters' levels de-excite. Half-lives are not here: they are
// G4NuclideTable's.
class G4RadionuclideData
{
public:
  static G4int GetNumberOfBranches();
  static const G4RadionuclideBranch& GetBranch(G4int index);
  static G4int GetNumberOfTransitions();
  static const G4NuclearLevelTransition& GetTransition(G4int index);
};

#endif

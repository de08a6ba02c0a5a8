#ifndef G4NuclearLevelScheme_hh
#define G4NuclearLevelScheme_hh

#include <vector>

#include "G4ThreeVector.hh"
#include "globals.hh"

class G4DecayProducts;
class G4ParticleDefinition;

// The excited levels of one nucleus that the kernel's radioactive decays
// feed, and how they de-excite: by a photon, or by a conversion electron
// taken from the K, L or M shell, whose binding is released locally (as the
// atom's X-rays and Auger electrons would be). A cascade runs at once down
// to the ground state or to an isomer that G4NuclideTable lists, which
// leaves as an ion of its own and decays later.
class G4NuclearLevelScheme
{
public:
  // Makes the ground-state and isomer ions in the ion table.
  G4NuclearLevelScheme(G4int Z, G4int A);

  G4int GetZ() const { return fZ; }
  G4int GetA() const { return fA; }
  // Mass of the bare nucleus in its ground state, as its ion has it.
  G4double GetGroundStateMass() const { return fGroundStateMass; }

  // Index of the level at this excitation energy (1 eV tolerance); -1 when
  // it is not a level of this scheme. Level 0 is the ground state.
  G4int FindLevel(G4double energy) const;
  G4int GetNumberOfLevels() const { return static_cast<G4int>(fLevels.size()); }
  G4double GetLevelEnergy(G4int level) const { return fLevels[level].energy; }
  // The ion a level leaves as (ground state or isomer); nullptr for a level
  // that de-excites at once.
  const G4ParticleDefinition* GetIon(G4int level) const { return fLevels[level].ion; }
  // Whether every level either ends the cascade or has transitions summing
  // to one; the data are checked by the tests through this.
  G4bool IsComplete() const;

  // Binding energy of the K (0), L1 (1) or M1 (2) shell of the atom.
  G4double GetShellBinding(G4int shell) const { return fBinding[shell]; }

  // The nucleus at the level, moving with the given momentum in the frame
  // of the products: emits its photons and conversion electrons into the
  // products, adds the atomic binding released to deposit, and ends with its
  // ion. A cascade may start from an isomer (its own decay) only when
  // fromIsomer is set; otherwise an isomer is left as it is.
  void Deexcite(G4int level, const G4ThreeVector& momentum, G4DecayProducts& products,
                G4double& deposit, G4bool fromIsomer) const;

private:
  struct Transition
  {
    G4int to;
    G4double cumulative;  // of the level's shares, up to this transition
    G4double photonShare;  // 1 / (1 + alpha)
    G4double kShare;
  };
  struct Level
  {
    G4double energy;
    const G4ParticleDefinition* ion = nullptr;
    std::vector<Transition> transitions;
  };

  G4int AddLevel(G4double energy);

  G4int fZ;
  G4int fA;
  G4double fGroundStateMass = 0.0;
  G4double fBinding[3] = {0.0, 0.0, 0.0};
  std::vector<Level> fLevels;
};

#endif

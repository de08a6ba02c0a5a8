#ifndef G4RadionuclideTable_hh
#define G4RadionuclideTable_hh

#include <map>
#include <memory>
#include <vector>

#include "globals.hh"

class G4DecayProducts;
class G4DecayTable;
class G4NuclearLevelScheme;
class G4ParticleDefinition;

// The radioactive decays the kernel knows (G4RadionuclideData), as decay
// tables of G4NuclearDecayChannel per ion, made the first time an ion is
// asked about. An ion of a nuclide that is not in the data is stable here,
// whatever its lifetime. The tables are the kernel's own and are not put on
// the ions' definitions, which keeps G4Decay away from the ions.
class G4RadionuclideTable
{
public:
  struct Nuclide
  {
    G4int Z;
    G4int A;
    G4double level;  // excitation energy (internal units)
  };

  static G4RadionuclideTable* GetRadionuclideTable();

  G4RadionuclideTable(const G4RadionuclideTable&) = delete;
  G4RadionuclideTable& operator=(const G4RadionuclideTable&) = delete;

  // The decay table of the ion; nullptr for anything that does not decay
  // radioactively here.
  G4DecayTable* GetDecayTable(const G4ParticleDefinition* particle);
  G4bool IsRadioactive(const G4ParticleDefinition* particle)
  {
    return GetDecayTable(particle) != nullptr;
  }
  // Mean life as G4NuclideTable gives it; -1 for anything not radioactive.
  G4double GetMeanLife(const G4ParticleDefinition* particle);

  // One decay of the ion at rest, in its rest frame; nullptr for a particle
  // that does not decay radioactively.
  G4DecayProducts* DecayIt(const G4ParticleDefinition* particle);

  // The decaying states of the data.
  const std::vector<Nuclide>& GetNuclides() const { return fNuclides; }
  // Levels of a daughter nucleus, made on first use.
  const G4NuclearLevelScheme* GetLevelScheme(G4int Z, G4int A);

private:
  G4RadionuclideTable();
  ~G4RadionuclideTable();

  G4DecayTable* BuildDecayTable(const G4ParticleDefinition* particle);

  std::vector<Nuclide> fNuclides;
  // By particle definition ID: 0 not asked yet, 1 asked.
  std::vector<char> fAsked;
  std::vector<G4DecayTable*> fTableOf;
  std::vector<G4double> fMeanLifeOf;
  std::vector<std::unique_ptr<G4DecayTable>> fTables;
  std::map<G4int, std::unique_ptr<G4NuclearLevelScheme>> fSchemes;
};

#endif

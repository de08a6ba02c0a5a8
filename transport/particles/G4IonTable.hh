#ifndef G4IonTable_hh
#define G4IonTable_hh

#include <unordered_map>
#include <vector>

#include "globals.hh"

class G4ParticleDefinition;

// Makes and finds nuclei. A nucleus is asked for by Z and A and either an
// isomer level or an excitation energy; the first request creates a G4Ions
// that joins the particle table, later ones find it again. Protons and the
// light ions in their ground state are the particles of their own classes.
class G4IonTable
{
public:
  G4IonTable();
  ~G4IonTable();
  G4IonTable(const G4IonTable&) = delete;
  G4IonTable& operator=(const G4IonTable&) = delete;

  static G4IonTable* GetIonTable();

  // nullptr, with a warning, for arguments that describe no nucleus. Only
  // the ground state can be made by level (lvl 0): excited states are asked
  // for by their energy.
  G4ParticleDefinition* GetIon(G4int Z, G4int A, G4int lvl = 0);
  G4ParticleDefinition* GetIon(G4int Z, G4int A, G4double E, G4int J = 0);
  G4ParticleDefinition* GetIon(G4int encoding);

  // Only what exists already; nullptr otherwise.
  G4ParticleDefinition* FindIon(G4int Z, G4int A, G4int lvl = 0);
  G4ParticleDefinition* FindIon(G4int Z, G4int A, G4double E, G4int J = 0);

  // "C12", "U238", "Ba137[661.659]" (excitation in keV); the proton and the
  // light ions in their ground state by their own names ("deuteron", "alpha").
  // A positive level is appended in brackets; a negative one is ignored.
  G4String GetIonName(G4int Z, G4int A, G4int lvl = 0) const;
  G4String GetIonName(G4int Z, G4int A, G4double E) const;

  // PDG code 100ZZZAAAI: I is the isomer level, 9 for an excited state known
  // only by its energy. The ground-state proton is 2212.
  static G4int GetNucleusEncoding(G4int Z, G4int A, G4double E = 0.0, G4int lvl = 0);
  // Decodes a nucleus code; false for a code that is not one.
  static G4bool GetNucleusByEncoding(G4int encoding, G4int& Z, G4int& A, G4double& E,
                                     G4int& lvl);

  // Ground-state nuclear mass (no electrons); an isomer level adds nothing
  // here, as its energy is not known by level.
  G4double GetNucleusMass(G4int Z, G4int A, G4int nL = 0, G4int lvl = 0) const;
  G4double GetIonMass(G4int Z, G4int A, G4int nL = 0, G4int lvl = 0) const;

  static G4bool IsIon(const G4ParticleDefinition* particle);
  static G4bool IsLightIon(const G4ParticleDefinition* particle);

  // Element symbols are known up to this Z.
  G4int GetNumberOfElements() const;
  static const G4String& GetElementName(G4int Z);

  // Every nucleus in the particle table, in the order they were made.
  G4int Entries() const { return static_cast<G4int>(fIonList.size()); }
  G4int size() const { return Entries(); }
  G4ParticleDefinition* GetParticle(G4int index) const;
  G4bool Contains(const G4ParticleDefinition* particle) const;

  // Kept in step by the particle table.
  void Insert(G4ParticleDefinition* particle);
  void Remove(G4ParticleDefinition* particle);

  void DumpTable(const G4String& particle_name = "ALL") const;

  // Excitation energies closer than this are the same level.
  static G4double GetLevelTolerance();

private:
  G4ParticleDefinition* CreateIon(G4int Z, G4int A, G4double E, G4int J, G4int lvl);
  G4ParticleDefinition* GetLightIon(G4int Z, G4int A) const;
  static G4bool CheckArguments(const char* where, G4int Z, G4int A, G4double E);
  static G4int KeyOf(G4int Z, G4int A) { return Z * 1000 + A; }
  static G4String SymbolName(G4int Z, G4int A);
  static G4double ExcitationOf(const G4ParticleDefinition* particle);

  std::vector<G4ParticleDefinition*> fIonList;
  std::unordered_multimap<G4int, G4ParticleDefinition*> fByZA;
};

#endif

#ifndef G4NistManager_hh
#define G4NistManager_hh

#include <memory>
#include <vector>

#include "G4Material.hh"
#include "globals.hh"

// The database of elements (H to Cf) and of the named materials: elements as
// "G4_<symbol>", the NIST compounds, and the kernel's high-energy-physics,
// space and biochemical materials. Materials and elements are built on first
// request and then live in the material and element tables; asking again
// returns the same object.
class G4NistMessenger;

class G4NistManager
{
public:
  static G4NistManager* Instance();

  ~G4NistManager();
  G4NistManager(const G4NistManager&) = delete;
  G4NistManager& operator=(const G4NistManager&) = delete;

  // A material of that name already in the material table, else the database's
  // material built now, else null (with a printed warning when asked).
  G4Material* FindOrBuildMaterial(const G4String& name, G4bool isotopes = true,
                                  G4bool warning = false);
  G4Material* FindOrBuildSimpleMaterial(G4int z, G4bool warning = false);
  // Only what has been built already.
  G4Material* FindMaterial(const G4String& name) const;
  G4Material* FindSimpleMaterial(G4int z) const;
  // A new material with the composition of a database (or existing) material
  // at another density (0 keeps the base's); an existing material of the new
  // name is returned as it is.
  G4Material* BuildMaterialWithNewDensity(const G4String& name, const G4String& baseName,
                                          G4double density = 0.,
                                          G4double temp = NTP_Temperature,
                                          G4double pressure = CLHEP::STP_Pressure);
  // A new material from database elements by atom counts or by mass fractions.
  G4Material* ConstructNewMaterial(const G4String& name, const std::vector<G4String>& elements,
                                   const std::vector<G4int>& nbAtoms, G4double density,
                                   G4bool isotopes = true, G4State state = kStateSolid,
                                   G4double temp = NTP_Temperature,
                                   G4double pressure = CLHEP::STP_Pressure);
  G4Material* ConstructNewMaterial(const G4String& name, const std::vector<G4String>& elements,
                                   const std::vector<G4double>& massFractions, G4double density,
                                   G4bool isotopes = true, G4State state = kStateSolid,
                                   G4double temp = NTP_Temperature,
                                   G4double pressure = CLHEP::STP_Pressure);

  // Elements named by their symbol, with their natural isotopes; null for an
  // unknown symbol or Z.
  G4Element* FindOrBuildElement(G4int z, G4bool isotopes = true);
  G4Element* FindOrBuildElement(const G4String& symbol, G4bool isotopes = true);
  G4Element* FindElement(G4int z) const;

  const std::vector<G4String>& GetNistMaterialNames() const { return fMaterialNames; }
  const std::vector<G4String>& GetNistElementNames() const { return fElementSymbols; }
  size_t GetNumberOfNistMaterials() const { return fMaterialNames.size(); }
  size_t GetNumberOfElements() const { return fElementSymbols.size(); }

  // Element data by Z (0 for a Z outside the database).
  G4int GetZ(const G4String& symbol) const;
  G4double GetAtomicMassAmu(G4int z) const;            // standard atomic weight
  G4double GetAtomicMassAmu(const G4String& symbol) const;
  G4double GetMeanIonisationEnergy(G4int z) const;     // in energy units
  G4double GetNominalDensity(G4int z) const;           // of the G4_<symbol> material
  // Isotope data: the atomic mass (electrons included) and the nuclear mass of
  // (Z, N) as energies, and the natural abundance (0 when not natural).
  G4double GetAtomicMass(G4int z, G4int n) const;
  G4double GetIsotopeMass(G4int z, G4int n) const;
  G4double GetIsotopeAbundance(G4int z, G4int n) const;
  G4int GetNistFirstIsotopeN(G4int z) const;
  G4int GetNumberOfNistIsotopes(G4int z) const;

  // Listings for the /material/ commands: "all", "simple", "compound", "hep",
  // "space" or "bio"; an element by Z, by symbol or "all".
  void ListMaterials(const G4String& what) const;
  void PrintElement(G4int z) const;
  void PrintElement(const G4String& symbol) const;
  void PrintG4Element(const G4String& name) const;

  void SetVerbose(G4int level) { fVerbose = level; }
  G4int GetVerbose() const { return fVerbose; }

private:
  G4NistManager();
  G4Material* BuildDatabaseMaterial(size_t index);
  void ListGroup(int group, const char* title) const;

  std::vector<G4String> fMaterialNames;
  std::vector<G4String> fElementSymbols;
  std::vector<G4Element*> fElements;     // by Z, built on demand
  std::vector<G4Material*> fBuilt;       // by database index, built on demand
  G4int fVerbose = 0;
  std::unique_ptr<G4NistMessenger> fMessenger;
};

#endif

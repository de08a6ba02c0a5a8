#ifndef G4Element_hh
#define G4Element_hh

#include <iosfwd>
#include <memory>
#include <vector>

#include "G4ElementTable.hh"
#include "G4IonisParamElm.hh"
#include "G4Isotope.hh"
#include "G4IsotopeVector.hh"
#include "globals.hh"

// A chemical element: either given directly by an effective Z and molar mass
// (then carrying the natural isotopes of that Z, as the database knows them),
// or assembled from isotopes with AddIsotope. Relative abundances are
// normalised once the announced number of isotopes has been added; only then
// are the derived quantities valid. Every element lives in the element table
// for the rest of the process.
class G4Element
{
public:
  G4Element(const G4String& name, const G4String& symbol, G4double zeff, G4double aeff);
  G4Element(const G4String& name, const G4String& symbol, G4int nbIsotopes);
  ~G4Element();

  G4Element(const G4Element&) = delete;
  G4Element& operator=(const G4Element&) = delete;

  void AddIsotope(G4Isotope* isotope, G4double relativeAbundance);

  const G4String& GetName() const { return fName; }
  const G4String& GetSymbol() const { return fSymbol; }
  void SetName(const G4String& name) { fName = name; }

  G4double GetZ() const { return fZeff; }
  G4int GetZasInt() const { return fZint; }
  G4double GetN() const { return fNeff; }       // effective number of nucleons
  G4double GetAtomicMassAmu() const { return fNeff; }
  G4double GetA() const { return fAeff; }       // molar mass

  G4bool GetNaturalAbundanceFlag() const { return fNaturalAbundance; }
  void SetNaturalAbundanceFlag(G4bool value) { fNaturalAbundance = value; }

  size_t GetNumberOfIsotopes() const { return fIsotopes.size(); }
  G4IsotopeVector* GetIsotopeVector() const { return &fIsotopes; }
  G4double* GetRelativeAbundanceVector() const { return fAbundances.data(); }
  const G4Isotope* GetIsotope(G4int i) const { return fIsotopes[static_cast<size_t>(i)]; }

  // Coulomb correction of the pair and bremsstrahlung cross sections
  // (Davies, Bethe and Maximon), and 4 r_e^2 alpha Z (Z (L_rad - f) + L'_rad)
  // of Tsai, whose sum over the atoms per volume is the inverse radiation length.
  G4double GetfCoulomb() const { return fCoulomb; }
  G4double GetfRadTsai() const { return fRadTsai; }

  const G4IonisParamElm* GetIonisation() const { return fIonisation.get(); }

  size_t GetIndex() const { return fIndex; }
  static G4ElementTable* GetElementTable();
  static size_t GetNumberOfElements();
  static G4Element* GetElement(const G4String& name, G4bool warning = true);

  G4bool operator==(const G4Element& other) const { return this == &other; }
  G4bool operator!=(const G4Element& other) const { return this != &other; }

private:
  void Register();
  void AddNaturalIsotopes();
  void ComputeDerivedQuantities();

  G4String fName;
  G4String fSymbol;
  G4double fZeff = 0.;
  G4int fZint = 0;
  G4double fNeff = 0.;
  G4double fAeff = 0.;
  size_t fExpectedIsotopes = 0;
  G4bool fNaturalAbundance = false;
  mutable G4IsotopeVector fIsotopes;
  mutable std::vector<G4double> fAbundances;
  G4double fCoulomb = 0.;
  G4double fRadTsai = 0.;
  std::unique_ptr<G4IonisParamElm> fIonisation;
  size_t fIndex = 0;
};

std::ostream& operator<<(std::ostream& out, const G4Element* element);
std::ostream& operator<<(std::ostream& out, const G4Element& element);
std::ostream& operator<<(std::ostream& out, const G4ElementTable& table);

#endif

#ifndef G4Isotope_hh
#define G4Isotope_hh

#include <iosfwd>
#include <vector>

#include "globals.hh"

class G4Isotope;
using G4IsotopeTable = std::vector<G4Isotope*>;

// One nuclide: atomic number Z, nucleon number N and molar mass A (in the
// kernel's units, so A / (g/mole) is the atomic mass in u). A mass of 0 asks
// for the tabulated atomic mass of (Z, N). Every isotope made lives in the
// isotope table for the rest of the process.
class G4Isotope
{
public:
  G4Isotope(const G4String& name, G4int z, G4int n, G4double a = 0., G4int isomerLevel = 0);
  ~G4Isotope();

  G4Isotope(const G4Isotope&) = delete;
  G4Isotope& operator=(const G4Isotope&) = delete;

  const G4String& GetName() const { return fName; }
  G4int GetZ() const { return fZ; }
  G4int GetN() const { return fN; }
  G4double GetA() const { return fA; }
  G4int Getm() const { return fIsomerLevel; }

  size_t GetIndex() const { return fIndex; }
  static G4Isotope* GetIsotope(const G4String& name, G4bool warning = false);
  static G4IsotopeTable* GetIsotopeTable();
  static size_t GetNumberOfIsotopes();

  G4bool operator==(const G4Isotope& other) const { return this == &other; }
  G4bool operator!=(const G4Isotope& other) const { return this != &other; }

private:
  G4String fName;
  G4int fZ;
  G4int fN;
  G4double fA;
  G4int fIsomerLevel;
  size_t fIndex;
};

std::ostream& operator<<(std::ostream& out, const G4Isotope* isotope);
std::ostream& operator<<(std::ostream& out, const G4Isotope& isotope);
std::ostream& operator<<(std::ostream& out, const G4IsotopeTable& table);

#endif

#ifndef G4UnitsTable_hh
#define G4UnitsTable_hh

#include <algorithm>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "G4String.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"

class G4UnitDefinition;
using G4UnitsContainer = std::vector<G4UnitDefinition*>;

// The units of one physical quantity ("Length", "Energy", ...).
class G4UnitsCategory
{
public:
  explicit G4UnitsCategory(const G4String& name) : fName(name) {}

  const G4String& GetName() const { return fName; }
  G4UnitsContainer& GetUnitsList() { return fUnits; }
  const G4UnitsContainer& GetUnitsList() const { return fUnits; }
  G4int GetNameMxLen() const { return fNameMxLen; }
  G4int GetSymbMxLen() const { return fSymbMxLen; }
  void UpdateNameMxLen(G4int len) { fNameMxLen = std::max(fNameMxLen, len); }
  void UpdateSymbMxLen(G4int len) { fSymbMxLen = std::max(fSymbMxLen, len); }
  void PrintCategory() const;

private:
  G4String fName;
  G4UnitsContainer fUnits;
  G4int fNameMxLen = 0;
  G4int fSymbMxLen = 0;
};

using G4UnitsTable = std::vector<G4UnitsCategory*>;

// One unit, known by its name and by its symbol. Create with new: the table
// takes ownership, and a category that does not exist yet is added.
class G4UnitDefinition
{
public:
  G4UnitDefinition(const G4String& name, const G4String& symbol, const G4String& category,
                   G4double value);
  G4UnitDefinition(const G4UnitDefinition&) = delete;
  G4UnitDefinition& operator=(const G4UnitDefinition&) = delete;

  const G4String& GetName() const { return fName; }
  const G4String& GetSymbol() const { return fSymbol; }
  G4double GetValue() const { return fValue; }
  const G4String& GetCategoryName() const;
  void PrintDefinition() const;

  static void BuildUnitsTable();
  static void PrintUnitsTable();
  static G4UnitsTable& GetUnitsTable();
  static G4bool IsUnitDefined(const G4String& nameOrSymbol);
  // 0 and a warning for an unknown unit, as callers of the toolkit expect.
  static G4double GetValueOf(const G4String& nameOrSymbol);
  // Empty for an unknown unit.
  static G4String GetCategory(const G4String& nameOrSymbol);
  // The unit with this name or symbol, or nullptr; never warns, never copies.
  static const G4UnitDefinition* Find(std::string_view nameOrSymbol);
  static const G4UnitsCategory* FindCategory(std::string_view category);

private:
  friend class G4UnitsRegistry;
  G4String fName;
  G4String fSymbol;
  G4double fValue;
  std::size_t fCategoryIndex = 0;
};

// Prints a value in the unit of its category that reads best: the largest
// unit not greater than the value (the smallest unit for tiny values).
//   G4cout << G4BestUnit(edep, "Energy");   ->  "1.2 keV"
class G4BestUnit
{
public:
  G4BestUnit(G4double value, const G4String& category);
  G4BestUnit(const G4ThreeVector& value, const G4String& category);

  G4double* GetValue() { return fValue; }
  const G4String& GetCategory() const { return fCategory; }
  std::size_t GetIndexOfCategory() const { return fIndexOfCategory; }
  operator G4String() const;

  friend std::ostream& operator<<(std::ostream& flux, const G4BestUnit& bestUnit);

private:
  G4double fValue[3] = {0., 0., 0.};
  G4int fNbOfValues = 1;
  G4String fCategory;
  std::size_t fIndexOfCategory = 0;
  G4bool fKnownCategory = false;
};

#endif

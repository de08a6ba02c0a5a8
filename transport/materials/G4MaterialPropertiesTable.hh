#ifndef G4MaterialPropertiesTable_hh
#define G4MaterialPropertiesTable_hh

#include <memory>
#include <vector>

#include "G4MaterialPropertyVector.hh"
#include "globals.hh"

// Optical and scintillation properties of a material: vectors over photon
// energy and constants, under the known keys (RINDEX, ABSLENGTH,
// SCINTILLATIONYIELD, ...). A key outside the known lists is a fatal error
// unless the caller asks for it to be created. Lookups by index, found once
// with GetPropertyIndex / GetConstPropertyIndex, avoid string compares on hot
// paths.
class G4MaterialPropertiesTable
{
public:
  G4MaterialPropertiesTable();
  ~G4MaterialPropertiesTable();

  G4MaterialPropertiesTable(const G4MaterialPropertiesTable&) = delete;
  G4MaterialPropertiesTable& operator=(const G4MaterialPropertiesTable&) = delete;

  G4MaterialPropertyVector* AddProperty(const G4String& key,
                                        const std::vector<G4double>& photonEnergies,
                                        const std::vector<G4double>& propertyValues,
                                        G4bool createNewKey = false, G4bool spline = false);
  G4MaterialPropertyVector* AddProperty(const char* key, G4double* photonEnergies,
                                        G4double* propertyValues, G4int numEntries,
                                        G4bool createNewKey = false, G4bool spline = false);
  // The table takes ownership of the vector.
  void AddProperty(const G4String& key, G4MaterialPropertyVector* vector,
                   G4bool createNewKey = false);
  void AddConstProperty(const G4String& key, G4double value, G4bool createNewKey = false);
  // Adds a point to an existing vector, or starts one.
  void AddEntry(const G4String& key, G4double photonEnergy, G4double value);
  void RemoveProperty(const G4String& key);
  void RemoveConstProperty(const G4String& key);

  // Null when absent (or the key is unknown).
  G4MaterialPropertyVector* GetProperty(const G4String& key) const;
  G4MaterialPropertyVector* GetProperty(G4int index) const;
  // A fatal error when absent.
  G4double GetConstProperty(const G4String& key) const;
  G4double GetConstProperty(G4int index) const;
  G4bool ConstPropertyExists(const G4String& key) const;
  G4bool ConstPropertyExists(G4int index) const;

  // -1 for a key the table does not know.
  G4int GetPropertyIndex(const G4String& key) const;
  G4int GetConstPropertyIndex(const G4String& key) const;

  // Every key the table accepts (known and created).
  const std::vector<G4String>& GetMaterialPropertyNames() const { return fPropertyNames; }
  const std::vector<G4String>& GetMaterialConstPropertyNames() const { return fConstPropertyNames; }

  void DumpTable() const;

private:
  G4int PropertyIndexFor(const G4String& key, G4bool createNewKey, const char* where);
  G4int ConstPropertyIndexFor(const G4String& key, G4bool createNewKey, const char* where);

  std::vector<G4String> fPropertyNames;
  std::vector<G4String> fConstPropertyNames;
  std::vector<std::unique_ptr<G4MaterialPropertyVector>> fProperties;  // by index
  std::vector<G4double> fConstValues;                                  // by index
  std::vector<G4bool> fConstSet;                                       // by index
};

#endif

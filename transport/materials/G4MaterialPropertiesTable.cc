/*
 * Stores optical properties under string keys in two separate sets: vectors of values over photon
 * energy, and single constants. In each set a key's position in the name list is also its slot in
 * the parallel storage, so a string lookup yields an integer index that can be reused for faster
 * access. Adding resolves or creates the key first and then fills the slot; removing empties the
 * slot but keeps the name, so indices stay valid for the life of the table. The table owns its
 * vectors and hands out plain pointers to them.
 */
#include "G4MaterialPropertiesTable.hh"

#include <algorithm>

namespace
{
// The keys the optical and scintillation processes understand; anything else
// must be created on purpose, so that a misspelt key does not pass unnoticed.
const std::vector<G4String>& KnownPropertyNames()
{
  // Position is meaning: RINDEX has index 0, REFLECTIVITY 1, and so on. Reordering or inserting in
  // the middle changes the index of later keys for callers that keep integers.
  static const std::vector<G4String> names = {
    "RINDEX", "REFLECTIVITY", "REALRINDEX", "IMAGINARYRINDEX", "EFFICIENCY",
    "TRANSMITTANCE", "SPECULARLOBECONSTANT", "SPECULARSPIKECONSTANT",
    "BACKSCATTERCONSTANT", "GROUPVEL", "MIEHG", "RAYLEIGH", "WLSCOMPONENT",
    "WLSABSLENGTH", "WLSCOMPONENT2", "WLSABSLENGTH2", "ABSLENGTH",
    "PROTONSCINTILLATIONYIELD", "DEUTERONSCINTILLATIONYIELD",
    "TRITONSCINTILLATIONYIELD", "ALPHASCINTILLATIONYIELD", "IONSCINTILLATIONYIELD",
    "ELECTRONSCINTILLATIONYIELD", "SCINTILLATIONCOMPONENT1", "SCINTILLATIONCOMPONENT2",
    "SCINTILLATIONCOMPONENT3", "COATEDRINDEX"};
  return names;
}

const std::vector<G4String>& KnownConstPropertyNames()
{
  // These indices are independent of the vector keys: index 0 is SURFACEROUGHNESS here but RINDEX
  // there. Some names differ only by a final digit, such as PROTONSCINTILLATIONYIELD for a vector
  // and PROTONSCINTILLATIONYIELD1 for a constant.
  static const std::vector<G4String> names = {
    "SURFACEROUGHNESS", "ISOTHERMAL_COMPRESSIBILITY", "RS_SCALE_FACTOR",
    "WLSMEANNUMBERPHOTONS", "WLSTIMECONSTANT", "WLSMEANNUMBERPHOTONS2", "WLSTIMECONSTANT2",
    "MIEHG_FORWARD", "MIEHG_BACKWARD", "MIEHG_FORWARD_RATIO", "SCINTILLATIONYIELD",
    "RESOLUTIONSCALE", "FERMIPOT", "DIFFUSION", "SPINFLIP", "LOSS", "LOSSCS", "ABSCS",
    "SCATCS", "MR_NBTHETA", "MR_NBE", "MR_RRMS", "MR_CORRLEN", "MR_THETAMIN", "MR_THETAMAX",
    "MR_EMIN", "MR_EMAX", "MR_ANGNOTHETA", "MR_ANGNOPHI", "MR_ANGCUT",
    "SCINTILLATIONTIMECONSTANT1", "SCINTILLATIONTIMECONSTANT2", "SCINTILLATIONTIMECONSTANT3",
    "SCINTILLATIONRISETIME1", "SCINTILLATIONRISETIME2", "SCINTILLATIONRISETIME3",
    "SCINTILLATIONYIELD1", "SCINTILLATIONYIELD2", "SCINTILLATIONYIELD3",
    "PROTONSCINTILLATIONYIELD1", "PROTONSCINTILLATIONYIELD2", "PROTONSCINTILLATIONYIELD3",
    "DEUTERONSCINTILLATIONYIELD1", "DEUTERONSCINTILLATIONYIELD2",
    "DEUTERONSCINTILLATIONYIELD3", "TRITONSCINTILLATIONYIELD1", "TRITONSCINTILLATIONYIELD2",
    "TRITONSCINTILLATIONYIELD3", "ALPHASCINTILLATIONYIELD1", "ALPHASCINTILLATIONYIELD2",
    "ALPHASCINTILLATIONYIELD3", "IONSCINTILLATIONYIELD1", "IONSCINTILLATIONYIELD2",
    "IONSCINTILLATIONYIELD3", "ELECTRONSCINTILLATIONYIELD1", "ELECTRONSCINTILLATIONYIELD2",
    "ELECTRONSCINTILLATIONYIELD3", "COATEDTHICKNESS", "COATEDFRUSTRATEDTRANSMISSION",
    "BIRKSCONSTANT"};
  return names;
}

// Exact, case-sensitive linear search; -1 stands for an unknown key, and the lookups built on it
// rely on that.
G4int IndexOf(const std::vector<G4String>& names, const G4String& key)
{
  const auto it = std::find(names.begin(), names.end(), key);
  return it == names.end() ? -1 : static_cast<G4int>(it - names.begin());
}
}  // namespace

// Each table copies the known names, so a key created in one table is unknown to others and the
// index of a created key can differ between tables. The storage is sized to match, with all slots
// empty and all constants unset.
G4MaterialPropertiesTable::G4MaterialPropertiesTable()
  : fPropertyNames(KnownPropertyNames()), fConstPropertyNames(KnownConstPropertyNames())
{
  fProperties.resize(fPropertyNames.size());
  fConstValues.assign(fConstPropertyNames.size(), 0.);
  fConstSet.assign(fConstPropertyNames.size(), false);
}

// The vectors are destroyed with the table, so pointers obtained from GetProperty must not outlive
// it.
G4MaterialPropertiesTable::~G4MaterialPropertiesTable() = default;

// Turns a key into a slot, appending one if the key is new and creation is allowed. A known key
// returns its existing slot even with createNewKey set, so no name is entered twice. As 27 names
// are predefined, the first created key gets index 27.
G4int G4MaterialPropertiesTable::PropertyIndexFor(const G4String& key, G4bool createNewKey,
                                                  const char* where)
{
  G4int index = IndexOf(fPropertyNames, key);
  if (index >= 0) return index;
  if (!createNewKey) {
    G4ExceptionDescription ed;
    ed << "Unknown material property key " << key
       << "; pass createNewKey = true to add a new key.";
    G4Exception(where, "mat206", FatalException, ed);
  }
  // Name and slot must be appended together, or later indices would point at the wrong entry.
  fPropertyNames.push_back(key);
  fProperties.emplace_back();
  return static_cast<G4int>(fPropertyNames.size()) - 1;
}

G4int G4MaterialPropertiesTable::ConstPropertyIndexFor(const G4String& key, G4bool createNewKey,
                                                       const char* where)
{
  G4int index = IndexOf(fConstPropertyNames, key);
  if (index >= 0) return index;
  if (!createNewKey) {
    G4ExceptionDescription ed;
    ed << "Unknown material constant property key " << key
       << "; pass createNewKey = true to add a new key.";
    G4Exception(where, "mat207", FatalException, ed);
  }
  // Three vectors have to grow in step here. The new constant counts as missing until
  // AddConstProperty sets its flag.
  fConstPropertyNames.push_back(key);
  fConstValues.push_back(0.);
  fConstSet.push_back(false);
  return static_cast<G4int>(fConstPropertyNames.size()) - 1;
}

G4MaterialPropertyVector* G4MaterialPropertiesTable::AddProperty(
  const G4String& key, const std::vector<G4double>& photonEnergies,
  const std::vector<G4double>& propertyValues, G4bool createNewKey, G4bool spline)
{
  const G4int index =
    PropertyIndexFor(key, createNewKey, "G4MaterialPropertiesTable::AddProperty()");
  auto vector = std::make_unique<G4MaterialPropertyVector>(photonEnergies, propertyValues, spline);
  G4MaterialPropertyVector* result = vector.get();
  // Replacing a property destroys the vector held before, so pointers to it from earlier calls
  // become invalid. The returned pointer is for use only; the table keeps ownership.
  fProperties[static_cast<size_t>(index)] = std::move(vector);
  return result;
}

G4MaterialPropertyVector* G4MaterialPropertiesTable::AddProperty(const char* key,
                                                                 G4double* photonEnergies,
                                                                 G4double* propertyValues,
                                                                 G4int numEntries,
                                                                 G4bool createNewKey,
                                                                 G4bool spline)
{
  // Rejects a negative count before it is cast to an unsigned size. Null arrays are allowed with
  // zero entries, which gives an empty property.
  if (numEntries < 0 || (numEntries > 0 && (photonEnergies == nullptr || propertyValues == nullptr))) {
    G4ExceptionDescription ed;
    ed << "Property " << (key ? key : "") << ": " << numEntries
       << " entries from missing arrays.";
    G4Exception("G4MaterialPropertiesTable::AddProperty()", "mat210", FatalException, ed);
  }
  const size_t n = static_cast<size_t>(numEntries);
  // The arrays are copied, so the caller keeps ownership of them and may free them afterwards.
  return AddProperty(G4String(key ? key : ""),
                     std::vector<G4double>(photonEnergies, photonEnergies + n),
                     std::vector<G4double>(propertyValues, propertyValues + n), createNewKey,
                     spline);
}

void G4MaterialPropertiesTable::AddProperty(const G4String& key, G4MaterialPropertyVector* vector,
                                            G4bool createNewKey)
{
  // Ownership passes to the table at once, before the key is looked up, so the vector is freed
  // even if the lookup leaves by an exception. The vector must come from new and must not already
  // belong to a table, or it would be deleted twice. A null pointer leaves the slot empty.
  std::unique_ptr<G4MaterialPropertyVector> owned(vector);
  const G4int index =
    PropertyIndexFor(key, createNewKey, "G4MaterialPropertiesTable::AddProperty()");
  fProperties[static_cast<size_t>(index)] = std::move(owned);
}

void G4MaterialPropertiesTable::AddConstProperty(const G4String& key, G4double value,
                                                 G4bool createNewKey)
{
  const G4int index =
    ConstPropertyIndexFor(key, createNewKey, "G4MaterialPropertiesTable::AddConstProperty()");
  fConstValues[static_cast<size_t>(index)] = value;
  // The flag, not the value, records presence, so a constant of 0 can be told from one never
  // given.
  fConstSet[static_cast<size_t>(index)] = true;
}

void G4MaterialPropertiesTable::AddEntry(const G4String& key, G4double photonEnergy,
                                         G4double value)
{
  // Creation is not offered here: the key must be predefined or made earlier through AddProperty.
  const G4int index = PropertyIndexFor(key, false, "G4MaterialPropertiesTable::AddEntry()");
  auto& vector = fProperties[static_cast<size_t>(index)];
  // A known key without data starts with an empty vector, so a property can be built up point by
  // point.
  if (!vector) vector = std::make_unique<G4MaterialPropertyVector>();
  vector->InsertValues(photonEnergy, value);
}

void G4MaterialPropertiesTable::RemoveProperty(const G4String& key)
{
  const G4int index = GetPropertyIndex(key);
  // Destroys the vector, making pointers to it invalid. An unknown key or an empty slot is
  // silently ignored.
  if (index >= 0) fProperties[static_cast<size_t>(index)].reset();
}

void G4MaterialPropertiesTable::RemoveConstProperty(const G4String& key)
{
  const G4int index = GetConstPropertyIndex(key);
  // The old number stays in fConstValues but can no longer be read through GetConstProperty until
  // the constant is set again.
  if (index >= 0) fConstSet[static_cast<size_t>(index)] = false;
}

G4int G4MaterialPropertiesTable::GetPropertyIndex(const G4String& key) const
{
  return IndexOf(fPropertyNames, key);
}

G4int G4MaterialPropertiesTable::GetConstPropertyIndex(const G4String& key) const
{
  return IndexOf(fConstPropertyNames, key);
}

G4MaterialPropertyVector* G4MaterialPropertiesTable::GetProperty(const G4String& key) const
{
  // An unknown key becomes -1, which the index overload turns into null. Null therefore means
  // either an unknown key or a known one without data.
  return GetProperty(GetPropertyIndex(key));
}

G4MaterialPropertyVector* G4MaterialPropertiesTable::GetProperty(G4int index) const
{
  if (index < 0 || static_cast<size_t>(index) >= fProperties.size()) return nullptr;
  return fProperties[static_cast<size_t>(index)].get();
}

G4bool G4MaterialPropertiesTable::ConstPropertyExists(const G4String& key) const
{
  return ConstPropertyExists(GetConstPropertyIndex(key));
}

G4bool G4MaterialPropertiesTable::ConstPropertyExists(G4int index) const
{
  // The order matters: the sign and the upper bound are checked before the flag is read.
  return index >= 0 && static_cast<size_t>(index) < fConstSet.size()
         && fConstSet[static_cast<size_t>(index)];
}

// Unlike GetProperty, which gives null, a missing constant is a fatal error, because no number
// could signal absence. Callers unsure of a key should ask ConstPropertyExists first.
G4double G4MaterialPropertiesTable::GetConstProperty(const G4String& key) const
{
  const G4int index = GetConstPropertyIndex(key);
  if (!ConstPropertyExists(index)) {
    G4ExceptionDescription ed;
    ed << "Constant property " << key << " is not in the table.";
    G4Exception("G4MaterialPropertiesTable::GetConstProperty()", "mat202", FatalException, ed);
  }
  return fConstValues[static_cast<size_t>(index)];
}

// Takes an index from GetConstPropertyIndex, saving the string search; an index from the vector
// keys would select an unrelated constant.
G4double G4MaterialPropertiesTable::GetConstProperty(G4int index) const
{
  if (!ConstPropertyExists(index)) {
    G4ExceptionDescription ed;
    ed << "Constant property with index " << index << " is not in the table.";
    G4Exception("G4MaterialPropertiesTable::GetConstProperty()", "mat202", FatalException, ed);
  }
  return fConstValues[static_cast<size_t>(index)];
}

void G4MaterialPropertiesTable::DumpTable() const
{
  // Prints just the slots that hold data. The numbers shown are the lookup indices, so they can
  // have gaps, and they start again from 0 for the constants.
  for (size_t i = 0; i < fProperties.size(); ++i) {
    if (!fProperties[i]) continue;
    G4cout << i << ": " << fPropertyNames[i] << G4endl;
    G4cout << *fProperties[i] << G4endl;
  }
  for (size_t i = 0; i < fConstValues.size(); ++i) {
    if (!fConstSet[i]) continue;
    G4cout << i << ": " << fConstPropertyNames[i] << " " << fConstValues[i] << G4endl;
  }
}

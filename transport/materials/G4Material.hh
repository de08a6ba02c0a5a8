#ifndef G4Material_hh
#define G4Material_hh

#include <iosfwd>
#include <memory>
#include <vector>

#include "G4Element.hh"
#include "G4ElementVector.hh"
#include "G4IonisParamMat.hh"
#include "G4MaterialTable.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "globals.hh"

class G4MaterialPropertiesTable;

enum G4State
{
  kStateUndefined = 0,
  kStateSolid,
  kStateLiquid,
  kStateGas
};

// Normal temperature, the default of every material.
constexpr G4double NTP_Temperature = 293.15 * CLHEP::kelvin;

// A material: a density, a state, a temperature and pressure, and its elements
// with their mass fractions. It is made in one of three ways: from one
// element given by Z and molar mass; from a number of components added one by
// one (elements by atom count or mass fraction, or other materials by mass
// fraction), complete once the announced number has been added; or as a copy
// of another material's composition at a new density. The derived quantities
// (atoms and electrons per volume, radiation length, nuclear interaction
// length, ionisation parameters) are computed when the material is complete.
// Every material lives in the material table for the rest of the process.
class G4Material
{
public:
  G4Material(const G4String& name, G4double z, G4double a, G4double density,
             G4State state = kStateUndefined, G4double temp = NTP_Temperature,
             G4double pressure = CLHEP::STP_Pressure);
  G4Material(const G4String& name, G4double density, G4int nComponents,
             G4State state = kStateUndefined, G4double temp = NTP_Temperature,
             G4double pressure = CLHEP::STP_Pressure);
  G4Material(const G4String& name, G4double density, const G4Material* baseMaterial,
             G4State state = kStateUndefined, G4double temp = NTP_Temperature,
             G4double pressure = CLHEP::STP_Pressure);
  ~G4Material();

  G4Material(const G4Material&) = delete;
  G4Material& operator=(const G4Material&) = delete;

  // Components. Atom counts and mass fractions cannot be mixed in one
  // material; adding an element twice adds to its first entry.
  void AddElementByNumberOfAtoms(const G4Element* element, G4int nAtoms);
  void AddElementByMassFraction(const G4Element* element, G4double fraction);
  void AddElement(G4Element* element, G4int nAtoms) { AddElementByNumberOfAtoms(element, nAtoms); }
  void AddElement(G4Element* element, G4double fraction) { AddElementByMassFraction(element, fraction); }
  void AddMaterial(G4Material* material, G4double fraction);

  const G4String& GetName() const { return fName; }
  void SetName(const G4String& name) { fName = name; }
  const G4String& GetChemicalFormula() const { return fChemicalFormula; }
  void SetChemicalFormula(const G4String& formula) { fChemicalFormula = formula; }

  G4double GetDensity() const { return fDensity; }
  G4State GetState() const { return fState; }
  G4double GetTemperature() const { return fTemperature; }
  G4double GetPressure() const { return fPressure; }
  const G4Material* GetBaseMaterial() const { return fBaseMaterial; }

  size_t GetNumberOfElements() const { return fElements.size(); }
  const G4ElementVector* GetElementVector() const { return &fElements; }
  const G4Element* GetElement(G4int i) const;
  const G4double* GetFractionVector() const { return fMassFractions.data(); }
  // Atom counts per molecule; null unless the material was made from atom counts.
  const G4int* GetAtomsVector() const { return fAtoms.empty() ? nullptr : fAtoms.data(); }
  G4double GetMassOfMolecule() const { return fMassOfMolecule; }

  const G4double* GetVecNbOfAtomsPerVolume() const { return fNbOfAtomsPerVolume.data(); }
  G4double GetTotNbOfAtomsPerVolume() const { return fTotNbOfAtomsPerVolume; }
  G4double GetTotNbOfElectPerVolume() const { return fTotNbOfElectPerVolume; }
  G4double GetElectronDensity() const { return fTotNbOfElectPerVolume; }
  G4double GetRadlen() const { return fRadlen; }
  G4double GetNuclearInterLength() const { return fNuclInterLen; }
  G4IonisParamMat* GetIonisation() const { return fIonisation.get(); }

  // Z and molar mass of a single-element material; a fatal error for mixtures.
  G4double GetZ() const;
  G4double GetA() const;

  // The material does not own its properties table: one table may be shared,
  // and a table replaced by another stays valid for whoever still holds it.
  G4MaterialPropertiesTable* GetMaterialPropertiesTable() const { return fMaterialPropertiesTable; }
  // The material owns the table it holds when it is deleted; a replaced table
  // is not deleted, as whoever still holds it may read it.
  void SetMaterialPropertiesTable(G4MaterialPropertiesTable* table) { fMaterialPropertiesTable = table; }

  size_t GetIndex() const { return fIndex; }
  static G4MaterialTable* GetMaterialTable();
  static size_t GetNumberOfMaterials();
  // The first material of that name, or null (with a printed warning when asked).
  static G4Material* GetMaterial(const G4String& name, G4bool warning = true);

  G4bool operator==(const G4Material& other) const { return this == &other; }
  G4bool operator!=(const G4Material& other) const { return this != &other; }

private:
  void InitialiseCommon(G4double density, G4State state, G4double temp, G4double pressure);
  // Enters the material in the table once its constructor can no longer fail.
  void Register();
  void ComputeDerivedQuantities();
  G4bool Complete() const { return fAddedComponents == fExpectedComponents; }
  void CheckRoomForComponent(const char* where) const;
  size_t ElementSlot(const G4Element* element);

  G4String fName;
  G4String fChemicalFormula;
  G4double fDensity = 0.;
  G4State fState = kStateUndefined;
  G4double fTemperature = NTP_Temperature;
  G4double fPressure = CLHEP::STP_Pressure;
  const G4Material* fBaseMaterial = nullptr;

  G4int fExpectedComponents = 0;
  G4int fAddedComponents = 0;
  enum class CompositionKind { None, Atoms, Fractions };
  CompositionKind fKind = CompositionKind::None;

  G4ElementVector fElements;
  std::vector<G4double> fMassFractions;
  std::vector<G4int> fAtoms;
  std::vector<G4double> fNbOfAtomsPerVolume;
  G4double fMassOfMolecule = 0.;
  G4double fTotNbOfAtomsPerVolume = 0.;
  G4double fTotNbOfElectPerVolume = 0.;
  G4double fRadlen = 0.;
  G4double fNuclInterLen = 0.;
  std::unique_ptr<G4IonisParamMat> fIonisation;
  G4MaterialPropertiesTable* fMaterialPropertiesTable = nullptr;
  size_t fIndex = 0;
};

std::ostream& operator<<(std::ostream& out, const G4Material* material);
std::ostream& operator<<(std::ostream& out, const G4Material& material);
std::ostream& operator<<(std::ostream& out, const G4MaterialTable& table);

#endif

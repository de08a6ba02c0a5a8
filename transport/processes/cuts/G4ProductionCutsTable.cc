/*
 * Keeps the production thresholds of the materials in use. UpdateCoupleTable walks the geometry,
 * picks or creates a couple for each material found, renumbers the couples and converts the four
 * range cuts to energies through the converters. The results are stored twice, in the couples and
 * in per-particle vectors indexed by couple. New range cuts or converters therefore reach the
 * stored thresholds only at the next UpdateCoupleTable call.
 */
#include "G4ProductionCutsTable.hh"

#include <algorithm>
#include <iterator>
#include <set>
#include <iomanip>

#include "G4LogicalVolume.hh"
#include "G4Material.hh"
#include "G4VPVParameterisation.hh"
#include "G4VPhysicalVolume.hh"
#include "G4RToEConvForElectron.hh"
#include "G4RToEConvForGamma.hh"
#include "G4RToEConvForProton.hh"
#include "G4SystemOfUnits.hh"
#include "G4ios.hh"

namespace
{
constexpr G4double kLowestCut = 990. * eV;
// In the order of G4ProductionCutsIndex, which DumpCouples uses to index it.
const char* const kNames[] = {"gamma", "e-", "e+", "proton"};
}  // namespace

G4double G4ProductionCutsTable::LowestEnergyCut() { return kLowestCut; }

G4ProductionCutsTable* G4ProductionCutsTable::GetProductionCutsTable()
{
  static G4ProductionCutsTable table;
  return &table;
}

G4ProductionCutsTable::G4ProductionCutsTable()
{
  // The same starting cut for all four kinds, in force until SetDefaultRangeCuts replaces it.
  fRangeCuts.fill(0.7 * mm);
  // The converters live as long as the table, which lives as long as the
  // program: plain statics.
  static G4RToEConvForGamma gamma;
  static G4RToEConvForElectron electron;
  static G4RToEConvForPositron positron;
  static G4RToEConvForProton proton;
  // The lambdas capture nothing, because statics are reachable without capture.
  fConverters[idxG4GammaCut] = [](const G4Material& m, G4double range) {
    return gamma.Convert(range, &m);
  };
  fConverters[idxG4ElectronCut] = [](const G4Material& m, G4double range) {
    return electron.Convert(range, &m);
  };
  fConverters[idxG4PositronCut] = [](const G4Material& m, G4double range) {
    return positron.Convert(range, &m);
  };
  fConverters[idxG4ProtonCut] = [](const G4Material& m, G4double range) {
    return proton.Convert(range, &m);
  };
}

void G4ProductionCutsTable::SetDefaultRangeCuts(G4double gamma, G4double electron,
                                                G4double positron, G4double proton)
{
  // The order must match G4ProductionCutsIndex, since the values are later read by index.
  fRangeCuts = {gamma, electron, positron, proton};
}

void G4ProductionCutsTable::SetConverter(G4int cutIndex, Converter converter)
{
  fConverters[static_cast<std::size_t>(cutIndex)] = std::move(converter);
}

G4double G4ProductionCutsTable::ConvertRangeToEnergy(G4int cutIndex, const G4Material& material,
                                                     G4double range) const
{
  const Converter& convert = fConverters[static_cast<std::size_t>(cutIndex)];
  // An empty converter, which SetConverter can install, yields the floor instead of a call that
  // would throw.
  if (!convert) return kLowestCut;
  // The floor holds for replaced converters too: a result of 100 eV becomes 990 eV, while 70 keV
  // is kept.
  return std::max(convert(material, range), kLowestCut);
}

namespace
{
// Adds to found the materials of this volume and of everything placed below it, by recursion over
// the daughters.
void CollectMaterials(const G4LogicalVolume* volume, std::set<const G4Material*>& found,
                      std::set<const G4LogicalVolume*>& visited)
{
  // A logical volume placed many times is walked once, which keeps the cost tied to the number of
  // distinct volumes rather than placements.
  if (volume == nullptr || !visited.insert(volume).second) return;
  if (volume->GetMaterial() != nullptr) found.insert(volume->GetMaterial());
  for (G4VPhysicalVolume* daughter : volume->GetDaughters()) {
    if (daughter == nullptr) continue;
    G4VPVParameterisation* parameterisation = daughter->GetParameterisation();
    // A parameterisation can give each copy a different material, so every copy is asked; the
    // logical volume alone would show just one. Nested parameterisations are left out of this
    // query.
    if (daughter->IsParameterised() && parameterisation != nullptr && !parameterisation->IsNested()) {
      for (G4int copy = 0; copy < daughter->GetMultiplicity(); ++copy) {
        if (const G4Material* material = parameterisation->ComputeMaterial(copy, daughter))
          found.insert(material);
      }
    }
    // Still needed for parameterised daughters, whose logical volume has its own material and
    // daughters.
    CollectMaterials(daughter->GetLogicalVolume(), found, visited);
  }
}
}  // namespace

void G4ProductionCutsTable::UpdateCoupleTable(const G4VPhysicalVolume* currentWorld)
{
  std::set<const G4Material*> inGeometry;
  if (currentWorld != nullptr) {
    std::set<const G4LogicalVolume*> visited;
    CollectMaterials(currentWorld->GetLogicalVolume(), inGeometry, visited);
  }
  // Couples follow the material table's order, so that their indices do not
  // depend on how the geometry was walked. A deleted material leaves an empty
  // slot in that table, which is skipped.
  for (G4MaterialCutsCouple* couple : fCouples) couple->SetIndex(-1);
  // Only the list of used couples is emptied. fAllCouples keeps ownership, so the couple objects
  // survive, with index -1 until they are used again.
  fCouples.clear();
  for (const G4Material* material : *G4Material::GetMaterialTable()) {
    if (material == nullptr) continue;
    // The filter applies only when a world is given; a null world accepts each material in the
    // table.
    if (currentWorld != nullptr && inGeometry.count(material) == 0) continue;
    // Reusing the existing couple keeps its address the same from one run to the next.
    auto owned = std::find_if(fAllCouples.begin(), fAllCouples.end(),
                              [material](const auto& c) { return c->GetMaterial() == material; });
    if (owned == fAllCouples.end()) {
      // Created as unused; the real index is set just below, as for a reused couple.
      fAllCouples.push_back(std::make_unique<G4MaterialCutsCouple>(material, -1));
      owned = std::prev(fAllCouples.end());
    }
    (*owned)->SetIndex(static_cast<G4int>(fCouples.size()));
    // Must follow SetIndex, which takes the size before the push as the position. With materials
    // A, B and C and only A and C in the geometry, A gets 0 and C gets 1.
    fCouples.push_back(owned->get());
  }
  // Refilled in place, so a pointer from GetEnergyCutsVector still refers to the same vector,
  // though its length and contents may change.
  for (auto& cuts : fEnergyCuts) cuts.assign(fCouples.size(), 0.);
  for (G4MaterialCutsCouple* couple : fCouples) {
    for (G4int i = 0; i < NumberOfG4CutIndex; ++i) {
      const G4double range = fRangeCuts[static_cast<std::size_t>(i)];
      const G4double energy = ConvertRangeToEnergy(i, *couple->GetMaterial(), range);
      couple->SetCuts(i, range, energy);
      // The couple and the vector receive the same value, so both ways of reading a threshold
      // agree.
      fEnergyCuts[static_cast<std::size_t>(i)][static_cast<std::size_t>(couple->GetIndex())] = energy;
    }
  }
}

const G4MaterialCutsCouple* G4ProductionCutsTable::GetMaterialCutsCouple(G4int i) const
{
  // The sign is tested first, because a negative index cast to std::size_t would become a huge
  // number.
  if (i < 0 || static_cast<std::size_t>(i) >= fCouples.size()) return nullptr;
  return fCouples[static_cast<std::size_t>(i)];
}

const G4MaterialCutsCouple* G4ProductionCutsTable::GetMaterialCutsCouple(
  const G4Material* material) const
{
  if (material == nullptr) return nullptr;
  // With every material in use, couples and materials share their indices.
  const auto index = material->GetIndex();
  // The shortcut counts only if the material matches, since skipped materials shift the indices.
  // With A and C in use out of A, B and C, C has material index 2 but couple index 1, so the scan
  // finds it.
  if (index < fCouples.size() && fCouples[index]->GetMaterial() == material) return fCouples[index];
  for (G4MaterialCutsCouple* couple : fCouples)
    if (couple->GetMaterial() == material) return couple;
  // The material has no couple in the current table, even if an unused one is still owned.
  return nullptr;
}

void G4ProductionCutsTable::DumpCouples() const
{
  G4cout << "\n========= Table of registered couples ============================\n";
  // Only couples in use are listed, which is why the "used" text can be fixed.
  for (const G4MaterialCutsCouple* couple : fCouples) {
    G4cout << "\nIndex : " << couple->GetIndex()
           << "     used in the geometry : Yes\n Material : " << couple->GetMaterial()->GetName()
           << "\n Range cuts        : ";
    for (G4int i = 0; i < NumberOfG4CutIndex; ++i)
      G4cout << " " << kNames[i] << "  " << std::setprecision(4)
             << couple->GetRangeCut(i) / mm << " mm ";
    G4cout << "\n Energy thresholds : ";
    for (G4int i = 0; i < NumberOfG4CutIndex; ++i)
      G4cout << " " << kNames[i] << "  " << std::setprecision(4)
             << couple->GetEnergyCut(i) / keV << " keV ";
    G4cout << "\n";
  }
  G4cout << "\n====================================================================" << G4endl;
}

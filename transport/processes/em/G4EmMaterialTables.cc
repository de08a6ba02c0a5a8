/*
 * Builds the tables of one couple after another and adds a couple to the list only when its set is
 * complete. Build first drops the former tables and the remembered lookups, then fills the photon
 * tables, those of each charged species, with the mixed integrals for electrons and positrons, and
 * checks that they lie on the shared grid. A failure in these steps empties the list and is raised
 * again with the material's name and density.
 */
#include "G4EmMaterialTables.hh"

#include <memory>

#include "G4Exception.hh"
#include "G4Material.hh"
#include "G4ScatteringPower.hh"
#include "G4SystemOfUnits.hh"

G4EmMaterialTables::G4EmMaterialTables() = default;
G4EmMaterialTables::~G4EmMaterialTables() = default;

void G4EmMaterialTables::Build(const std::vector<Couple>& couples)
{
  fCouples.clear();
  fLastRange = Lookup();
  fLastEnergy = Lookup();
  fPoints = {};
  // This record is keyed by couple index and energy, so one kept from the former tables could pass
  // for a value of the new ones.
  fPhotonPoint = PhotonPoint();
  fNextPoint = 0;
  fLastPoint = 0;
  fInverseHint = 0;
  fMscModel.ForgetMaterial();
  for (const Couple& couple : couples) {
    if (couple.material == nullptr) {
      G4Exception("G4EmMaterialTables::Build", "em0011", FatalException,
                  "A couple has no material.");
    }
    auto data = std::make_unique<CoupleData>();
    data->couple = couple;
    for (std::size_t i = 0; i < couple.material->GetNumberOfElements(); ++i) {
      data->elementZ.push_back(couple.material->GetElement(static_cast<G4int>(i))->GetZasInt());
    }
    data->inverseScatteringLength = 1. / G4ScatteringPower::ScatteringLength(couple.material);
    try {
      BuildPhotonTables(*data);
      for (std::size_t s = 0; s < kNumberOfEmSpecies; ++s) {
        const auto species = static_cast<G4EmSpecies>(s);
        BuildChargedTables(*data, species);
        if (species == G4EmSpecies::electron || species == G4EmSpecies::positron)
          BuildMixedIntegrals(*data, species);
      }
      CheckSharedGrid(*data);
    }
    catch (const G4FatalException& failure) {
      // Half-built tables must not serve a later run; the user needs to know
      // which material could not be described.
      fCouples.clear();
      G4ExceptionDescription description;
      description << "The tables of material " << couple.material->GetName() << " (density "
                  << couple.material->GetDensity() / (CLHEP::g / CLHEP::cm3)
                  << " g/cm3) could not be built: " << failure.Description();
      G4Exception("G4EmMaterialTables::Build", "em0012", FatalException, description);
    }
    // Since couples join in input order, the position in fCouples is the index that callers pass
    // to the lookups.
    fCouples.push_back(std::move(data));
  }
}

G4int G4EmMaterialTables::FindCouple(const G4Material* material) const
{
  for (std::size_t i = 0; i < fCouples.size(); ++i) {
    if (fCouples[i]->couple.material == material) return static_cast<G4int>(i);
  }
  return -1;
}

void G4EmMaterialTables::CheckSharedGrid(const CoupleData& data) const
{
  auto onGrid = [&](const G4PhysicsVector& table) {
    // For a log-spaced vector the number of points and the two end energies fix every point
    // between, so no comparison point by point is needed.
    if (table.GetType() != T_G4PhysicsLogVector ||
        table.GetVectorLength() != fGrid->GetVectorLength() ||
        table.GetMinEnergy() != fGrid->GetMinEnergy() ||
        table.GetMaxEnergy() != fGrid->GetMaxEnergy()) {
      G4Exception("G4EmMaterialTables::CheckSharedGrid", "em0013", FatalException,
                  "A table read on the shared energy grid was built on another grid.");
    }
  };
  // Starts at 1 because photon[0], the photoelectric table, has extra points at the edges and is
  // not on the grid.
  for (std::size_t p = 1; p < data.photon.size(); ++p) onGrid(*data.photon[p]);
  for (const TableSet& set : data.charged) {
    for (std::size_t t = 0; t < set.size(); ++t) {
      if (t != TableIndex(G4EmTable::inverseRange)) onGrid(*set[t]);
    }
  }
}

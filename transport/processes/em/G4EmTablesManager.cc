/*
 * Gathers the run's couples in the order of the cuts table and rebuilds the shared tables only
 * when that list differs from the one last built. The comparison is exact and goes position by
 * position, so a mere reordering also counts as a change.
 */
#include "G4EmTablesManager.hh"

#include <algorithm>

#include "G4MaterialCutsCouple.hh"
#include "G4ProductionCutsTable.hh"

G4EmTablesManager* G4EmTablesManager::Instance()
{
  static G4EmTablesManager manager;
  return &manager;
}

G4bool G4EmTablesManager::Update()
{
  const G4ProductionCutsTable* cuts = G4ProductionCutsTable::GetProductionCutsTable();
  std::vector<G4EmMaterialTables::Couple> couples;
  couples.reserve(cuts->GetTableSize());
  for (std::size_t i = 0; i < cuts->GetTableSize(); ++i) {
    const G4MaterialCutsCouple* c = cuts->GetMaterialCutsCouple(static_cast<G4int>(i));
    couples.push_back({c->GetMaterial(), c->GetEnergyCut(idxG4GammaCut),
                       c->GetEnergyCut(idxG4ElectronCut), c->GetEnergyCut(idxG4PositronCut),
                       c->GetEnergyCut(idxG4ProtonCut)});
  }
  const auto same = [](const G4EmMaterialTables::Couple& a, const G4EmMaterialTables::Couple& b) {
    return a.material == b.material && a.gammaCut == b.gammaCut && a.electronCut == b.electronCut &&
           a.positronCut == b.positronCut && a.protonCut == b.protonCut;
  };
  // The count is zero before the first build and after a failed one, which forces a build even if
  // both lists are empty.
  if (fBuildCount > 0 && couples.size() == fBuilt.size() &&
      std::equal(couples.begin(), couples.end(), fBuilt.begin(), same))
    return false;
  try {
    fTables.Build(couples);
  }
  catch (...) {
    // Whatever the next run brings, it must build its tables afresh.
    fBuilt.clear();
    fBuildCount = 0;
    throw;
  }
  // Recorded only after Build has succeeded, so fBuilt describes what fTables holds.
  fBuilt = std::move(couples);
  ++fBuildCount;
  return true;
}

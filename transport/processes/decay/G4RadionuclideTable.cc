/*
 * Turns the flat list of decay branches into one decay table per ion, built when that ion is first
 * asked about. Answers are cached by particle definition ID, including the answer that an ion does
 * not decay. Mean life and sampling both go through the decay table lookup, which fills the cache
 * they rely on. Level schemes are shared between the channels that feed the same daughter and stay
 * owned here.
 */
#include "G4RadionuclideTable.hh"

#include <cmath>

#include "G4DecayProducts.hh"
#include "G4DecayTable.hh"
#include "G4IonTable.hh"
#include "G4Ions.hh"
#include "G4NuclearDecayChannel.hh"
#include "G4NuclearLevelScheme.hh"
#include "G4NuclideTable.hh"
#include "G4ParticleDefinition.hh"
#include "G4RadionuclideData.hh"
#include "G4SystemOfUnits.hh"

namespace
{
constexpr G4double kLevelTolerance = 1.0 * eV;

G4bool isNucleus(const G4ParticleDefinition* particle)
{
  return particle != nullptr && G4IonTable::IsIon(particle) &&
         particle->GetParticleName() != "GenericIon";
}

G4double excitationOf(const G4ParticleDefinition* particle)
{
  // A definition that is not a G4Ions carries no excitation energy, so it is matched as a ground
  // state.
  const auto* ion = dynamic_cast<const G4Ions*>(particle);
  return ion != nullptr ? ion->GetExcitationEnergy() : 0.0;
}

// Alpha decay of Am-241 (95, 241) gives (93, 237); beta minus of K-40 gives Z = 20 and electron
// capture Z = 18, both with A = 40.
void daughterOf(G4RadioactiveDecayMode mode, G4int Z, G4int A, G4int& ZD, G4int& AD)
{
  ZD = Z;
  AD = A;
  switch (mode) {
    case G4RadioactiveDecayMode::BetaMinus:
      ZD = Z + 1;
      break;
    case G4RadioactiveDecayMode::BetaPlus:
    case G4RadioactiveDecayMode::ElectronCapture:
      ZD = Z - 1;
      break;
    case G4RadioactiveDecayMode::Alpha:
      ZD = Z - 2;
      AD = A - 4;
      break;
    case G4RadioactiveDecayMode::IT:
      break;
  }
}
}  // namespace

G4RadionuclideTable* G4RadionuclideTable::GetRadionuclideTable()
{
  static G4RadionuclideTable table;
  return &table;
}

G4RadionuclideTable::G4RadionuclideTable()
{
  const G4int n = G4RadionuclideData::GetNumberOfBranches();
  for (G4int i = 0; i < n; ++i) {
    const G4RadionuclideBranch& b = G4RadionuclideData::GetBranch(i);
    const G4double level = b.level * keV;
    // Only the last entry is compared, so the branches of one state must stay adjacent in the
    // data. The two Cs-137 rows give one entry, while Tc-99 at 0 and at 142.6836 keV give two.
    if (fNuclides.empty() || fNuclides.back().Z != b.Z || fNuclides.back().A != b.A ||
        std::abs(fNuclides.back().level - level) > kLevelTolerance)
      fNuclides.push_back({b.Z, b.A, level});
  }
}

G4RadionuclideTable::~G4RadionuclideTable() = default;

const G4NuclearLevelScheme* G4RadionuclideTable::GetLevelScheme(G4int Z, G4int A)
{
  // The key is unique while A stays below 1000: Ba-137 has 56137.
  auto& scheme = fSchemes[Z * 1000 + A];
  if (!scheme) scheme = std::make_unique<G4NuclearLevelScheme>(Z, A);
  return scheme.get();
}

G4DecayTable* G4RadionuclideTable::GetDecayTable(const G4ParticleDefinition* particle)
{
  if (particle == nullptr) return nullptr;
  const G4int id = particle->GetParticleDefinitionID();
  // Without an ID there is no cache slot, so BuildDecayTable finds an earlier table by its parent
  // instead.
  if (id < 0) return isNucleus(particle) ? BuildDecayTable(particle) : nullptr;
  // Tracking asks at every step of every ion: the answer is kept by
  // definition ID, so that only the first question looks at names.
  if (id >= static_cast<G4int>(fAsked.size())) {
    // The three vectors grow together, so one ID check covers them all.
    fAsked.resize(id + 1, 0);
    fTableOf.resize(id + 1, nullptr);
    fMeanLifeOf.resize(id + 1, -1.0);
  }
  if (fAsked[id] == 0) {
    fTableOf[id] = isNucleus(particle) ? BuildDecayTable(particle) : nullptr;
    if (fTableOf[id] != nullptr)
      fMeanLifeOf[id] = G4NuclideTable::GetNuclideTable()->GetMeanLife(
        particle->GetAtomicNumber(), particle->GetAtomicMass(), excitationOf(particle));
    // Marked even when the table is nullptr, so a stable ion is not searched for again.
    fAsked[id] = 1;
  }
  return fTableOf[id];
}

G4DecayTable* G4RadionuclideTable::BuildDecayTable(const G4ParticleDefinition* particle)
{
  const G4int Z = particle->GetAtomicNumber();
  const G4int A = particle->GetAtomicMass();
  const G4double level = excitationOf(particle);
  // Tables already made for this state (a definition without an ID asks
  // again) are shared.
  for (const auto& table : fTables) {
    if (table->GetParent() == particle) return table.get();
  }
  auto table = std::make_unique<G4DecayTable>();
  const G4int n = G4RadionuclideData::GetNumberOfBranches();
  for (G4int i = 0; i < n; ++i) {
    const G4RadionuclideBranch& b = G4RadionuclideData::GetBranch(i);
    if (b.Z != Z || b.A != A || std::abs(b.level * keV - level) > kLevelTolerance) continue;
    G4int ZD = 0;
    G4int AD = 0;
    daughterOf(b.mode, Z, A, ZD, AD);
    auto channel = std::make_unique<G4NuclearDecayChannel>(
      particle, b.mode, b.percent / 100.0, b.daughterLevel * keV, b.uniqueOrder,
      GetLevelScheme(ZD, AD));
    // Release hands an allowed channel to the table; one that is not allowed is deleted with its
    // unique_ptr.
    if (channel->IsAllowed()) table->Insert(channel.release());
  }
  if (table->entries() == 0) return nullptr;
  fTables.push_back(std::move(table));
  return fTables.back().get();
}

G4double G4RadionuclideTable::GetMeanLife(const G4ParticleDefinition* particle)
{
  // This call must come first: it sizes and fills fMeanLifeOf for the ID read below.
  if (GetDecayTable(particle) == nullptr) return -1.0;
  const G4int id = particle->GetParticleDefinitionID();
  if (id >= 0) return fMeanLifeOf[id];
  return G4NuclideTable::GetNuclideTable()->GetMeanLife(
    particle->GetAtomicNumber(), particle->GetAtomicMass(), excitationOf(particle));
}

G4DecayProducts* G4RadionuclideTable::DecayIt(const G4ParticleDefinition* particle)
{
  G4DecayTable* table = GetDecayTable(particle);
  if (table == nullptr) return nullptr;
  // The cast holds because BuildDecayTable inserts only G4NuclearDecayChannel objects.
  auto* channel = static_cast<G4NuclearDecayChannel*>(table->SelectADecayChannel());
  return channel != nullptr ? channel->DecayIt() : nullptr;
}

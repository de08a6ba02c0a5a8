/*
 * Runs a nuclear interaction from cross section to tracking, leaving the physics to virtual
 * methods. Per-atom cross sections are summed over a material and tabulated; GetMeanFreePath reads
 * the table to set how far a track goes. When the interaction happens, PostStepDoIt draws an
 * element and a nucleon number, has the derived class fill the shared final state, and copies that
 * into the particle change. Tables are filled on demand through Entry, so even a cross-section
 * query can alter the object.
 */
#include "G4HadronicProcess.hh"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "G4DynamicParticle.hh"
#include "G4Element.hh"
#include "G4HadronicTarget.hh"
#include "G4Isotope.hh"
#include "G4Material.hh"
#include "G4MaterialCutsCouple.hh"
#include "G4ParticleDefinition.hh"
#include "G4PhysicsLogVector.hh"
#include "G4ProductionCutsTable.hh"
#include "G4Step.hh"
#include "G4Track.hh"

namespace
{
constexpr G4double kBinsPerDecade = 20.;

// Null when no listed isotope has this nucleon number, as for an element without isotopes; the
// reaction still goes ahead with A alone.
const G4Isotope* IsotopeOf(const G4Element& element, G4int A)
{
  for (size_t i = 0; i < element.GetNumberOfIsotopes(); ++i) {
    const G4Isotope* isotope = element.GetIsotope(static_cast<G4int>(i));
    if (isotope->GetN() == A) return isotope;
  }
  return nullptr;
}
}  // namespace

G4HadronicProcess::G4HadronicProcess(const G4String& name, G4int subType)
  : G4VDiscreteProcess(name, fHadronic)
{
  SetProcessSubType(subType);
}

G4HadronicProcess::~G4HadronicProcess() = default;

// Atoms per volume times area per atom gives an inverse length, which is why GetMeanFreePath can
// simply invert the sum.
G4double G4HadronicProcess::MacroscopicCrossSection(const G4ParticleDefinition& particle,
                                                    G4double kineticEnergy,
                                                    const G4Material& material) const
{
  const G4ElementVector& elements = *material.GetElementVector();
  const G4double* atoms = material.GetVecNbOfAtomsPerVolume();
  G4double sum = 0.;
  for (size_t i = 0; i < material.GetNumberOfElements(); ++i)
    sum += atoms[i] * ElementCrossSection(particle, kineticEnergy, *elements[i]);
  return sum;
}

void G4HadronicProcess::BuildEntry(const G4ParticleDefinition& particle,
                                   const G4Material& material, MaterialEntry& entry) const
{
  G4double low = 0.;
  G4double high = 0.;
  G4double belowEnergy = 0.;
  GetTableRange(particle, low, high, belowEnergy);
  entry.low = low;
  // A positive energy here gives one constant value for everything under the table; zero or less
  // closes the channel there.
  entry.below =
    belowEnergy > 0. ? MacroscopicCrossSection(particle, belowEnergy, material) : 0.;
  // The grid keeps its density whatever the range: 1 MeV to 10 TeV is 7 decades and 140 bins, 20
  // MeV to 10 TeV is 5.7 decades and 114 bins. A range under one bin still gets one. The loop
  // below runs to bins inclusive because a grid has one more point than it has bins.
  const auto bins = static_cast<size_t>(
    std::max(1., std::ceil(kBinsPerDecade * std::log10(high / low))));
  entry.table = std::make_unique<G4PhysicsLogVector>(low, high, bins, true);
  for (size_t i = 0; i <= bins; ++i)
    entry.table->PutValue(i, MacroscopicCrossSection(particle, entry.table->Energy(i), material));
}

void G4HadronicProcess::BuildPhysicsTable(const G4ParticleDefinition& particle)
{
  // Ions made by the ion table share the generic ion's processes; their
  // tables are made when they first move.
  if (particle.IsGeneralIon() || particle.GetParticleDefinitionID() < 0) return;
  const G4ProductionCutsTable* couples = G4ProductionCutsTable::GetProductionCutsTable();
  for (size_t i = 0; i < couples->GetTableSize(); ++i) {
    const G4MaterialCutsCouple* couple = couples->GetMaterialCutsCouple(static_cast<G4int>(i));
    // Called only for its side effect of building the table; couples that share a material find it
    // already made.
    if (couple != nullptr && couple->GetMaterial() != nullptr)
      Entry(particle, *couple->GetMaterial());
  }
}

// Both index levels grow as needed, and a null table marks an entry not yet built. Growing a
// particle's material list can move its entries, so use the returned reference at once and do not
// keep it across another call.
const G4HadronicProcess::MaterialEntry& G4HadronicProcess::Entry(
  const G4ParticleDefinition& particle, const G4Material& material)
{
  const auto id = static_cast<size_t>(std::max(0, particle.GetParticleDefinitionID()));
  if (id >= fTables.size()) fTables.resize(id + 1);
  ParticleTables& tables = fTables[id];
  const size_t index = material.GetIndex();
  if (index >= tables.size()) tables.resize(index + 1);
  MaterialEntry& entry = tables[index];
  if (entry.table == nullptr) BuildEntry(particle, material, entry);
  return entry;
}

G4double G4HadronicProcess::GetCrossSectionPerVolume(const G4ParticleDefinition& particle,
                                                     G4double kineticEnergy,
                                                     const G4Material& material)
{
  const MaterialEntry& entry = Entry(particle, material);
  // This test must come before the look-up, since the table holds nothing about energies under its
  // lower edge.
  if (kineticEnergy < entry.low) return entry.below;
  return std::max(0., entry.table->Value(kineticEnergy));
}

G4double G4HadronicProcess::GetMeanFreePath(const G4Track& track, G4double, G4ForceCondition*)
{
  const G4Material* material = track.GetMaterial();
  if (material == nullptr) return DBL_MAX;
  const G4DynamicParticle* particle = track.GetDynamicParticle();
  const G4double sigma =
    GetCrossSectionPerVolume(*particle->GetDefinition(), particle->GetKineticEnergy(), *material);
  // DBL_MAX stands for no interaction, and the test also avoids dividing by zero when the channel
  // is closed.
  return sigma > 0. ? 1. / sigma : DBL_MAX;
}

G4int G4HadronicProcess::SampleNucleonNumber(const G4Element& element) const
{
  return G4HadronicTarget::SampleNucleonNumber(element);
}

G4VParticleChange* G4HadronicProcess::PostStepDoIt(const G4Track& track, const G4Step&)
{
  // The change starts as a copy of the track's state, so each early return below leaves the
  // projectile as it was. The used-up interaction length is cleared to make the next one be drawn
  // afresh, and the isotope is reset so that a step without a hit does not report the previous
  // nucleus.
  aParticleChange.Initialize(track);
  ClearNumberOfInteractionLengthLeft();
  fTargetIsotope = nullptr;
  const G4Material* material = track.GetMaterial();
  if (material == nullptr) return &aParticleChange;

  const G4DynamicParticle& projectile = *track.GetDynamicParticle();
  const G4ParticleDefinition& particle = *projectile.GetDefinition();
  const G4double kineticEnergy = projectile.GetKineticEnergy();
  // The shares come from the per-atom formula at the present energy, not from the table, so all of
  // them can be zero even though the table led to this step; the projectile then goes on
  // unchanged.
  const G4Element* element =
    G4HadronicTarget::SelectElement(*material, [&](const G4Element& e) {
      return ElementCrossSection(particle, kineticEnergy, e);
    });
  if (element == nullptr) return &aParticleChange;

  const G4int A = SampleNucleonNumber(*element);
  fTargetIsotope = IsotopeOf(*element, A);
  // The final state is reused and not cleared here, so the override has to set it afresh, deposit
  // included.
  SampleFinalState(projectile, element->GetZasInt(), A, fFinalState);

  if (fFinalState.ProjectileSurvives()) {
    aParticleChange.ProposeEnergy(fFinalState.GetKineticEnergy());
    aParticleChange.ProposeMomentumDirection(fFinalState.GetMomentumDirection());
  }
  else {
    aParticleChange.ProposeEnergy(0.);
    aParticleChange.ProposeTrackStatus(fStopAndKill);
  }
  aParticleChange.ProposeLocalEnergyDeposit(fFinalState.GetLocalEnergyDeposit());
  const size_t n = fFinalState.GetNumberOfSecondaries();
  aParticleChange.SetNumberOfSecondaries(static_cast<G4int>(n));
  for (size_t i = 0; i < n; ++i) aParticleChange.AddSecondary(fFinalState.GetSecondary(i));
  // The particle change has the pointers now; without this release a later Clear would delete
  // particles that are already in use elsewhere.
  fFinalState.ReleaseSecondaries();
  return &aParticleChange;
}

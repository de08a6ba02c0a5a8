/*
 * Fills one couple's charged-particle tables on a logarithmic energy grid, then answers lookups
 * and samples final states from them. BuildChargedTables has to run for a species before that
 * species is read, and the electron build also leaves the element selector and photon bounds that
 * SampleBremsstrahlung uses. Most lookups turn the particle into its base species at a scaled
 * energy, read the table there, and apply charge and mass factors to the result. The range lookups
 * also keep their last answer and a bin hint in mutable members, so const calls still change
 * shared state and must not run concurrently on one object.
 */
#include "G4EmEnergyLossTables.hh"

#include <algorithm>
#include <cmath>
#include <memory>

#include "G4BetheBlochModel.hh"
#include "G4EmLowEnergyStopping.hh"
#include "G4LossTableBuilder.hh"
#include "G4Material.hh"
#include "G4MollerBhabhaModel.hh"
#include "G4MscModel.hh"
#include "G4UniversalFluctuation.hh"
#include "G4eBremsstrahlungModel.hh"
#include "G4eeToTwoGammaModel.hh"

// Works in two passes: the loop fills the stopping powers, cross sections and transport path point
// by point, then the range tables are integrated from the finished stopping powers. Running it
// again replaces the vectors, so pointers obtained earlier from GetTable no longer hold.
void G4EmEnergyLossTables::BuildChargedTables(CoupleData& data, G4EmSpecies species)
{
  const G4Material* material = data.couple.material;
  const G4double electronDensity = material->GetElectronDensity();
  const G4double* atoms = material->GetVecNbOfAtomsPerVolume();
  const std::size_t nElements = data.elementZ.size();
  const G4double eCut = data.couple.electronCut;
  const G4double gCut = data.couple.gammaCut;
  const G4bool lepton = species == G4EmSpecies::electron || species == G4EmSpecies::positron;
  const G4bool isElectron = species == G4EmSpecies::electron;
  const G4double mass = G4EmChargedParticle::BaseMass(species);
  const G4double spin = G4EmChargedParticle::BaseSpin(species);
  const G4double baseCharge = std::abs(G4EmChargedParticle::BaseCharge(species));
  const G4int baseZ = species == G4EmSpecies::alpha ? 2 : 1;

  TableSet& set = data.charged[SpeciesIndex(species)];
  // Slots that don't apply to a species still get a vector, and the loop writes zeros into them: a
  // proton's bremsstrahlung and annihilation tables read as zero instead of being null. set[0]
  // then serves as the common energy grid, so this must come before the selector and the loop.
  for (auto& t : set) t = NewLogVector();
  auto unrestricted = NewLogVector();
  // Only the heavy species use this stopping model; for electrons and positrons it stays null and
  // the lepton branch never touches it.
  std::unique_ptr<G4EmLowEnergyStopping> heavyStopping;
  if (!lepton) heavyStopping = std::make_unique<G4EmLowEnergyStopping>(material, species);
  std::unique_ptr<G4EmElementSelector> bremSelector;
  if (isElectron && nElements > 0) {
    bremSelector = std::make_unique<G4EmElementSelector>(*set[0], nElements);
  }

  const std::size_t n = set[0]->GetVectorLength();
  for (std::size_t i = 0; i < n; ++i) {
    const G4double t = set[0]->Energy(i);
    G4double ioni;
    G4double ioniAll;
    G4double brem = 0.;
    G4double bremAll = 0.;
    G4double lambdaIoni;
    G4double lambdaBrem = 0.;
    G4double lambdaAnnihil = 0.;
    if (lepton) {
      ioni = G4MollerBhabhaModel::ComputeDEDX(material, t, eCut, isElectron);
      // Passing the kinetic energy itself as the cut lifts the production threshold, so this is
      // the full loss, needed only for the CSDA range. Line by line the same is done for
      // bremsstrahlung below, while heavy particles pass kMaxEnergy.
      ioniAll = G4MollerBhabhaModel::ComputeDEDX(material, t, t, isElectron);
      brem = G4eBremsstrahlungModel::ComputeDEDX(material, t, gCut);
      bremAll = G4eBremsstrahlungModel::ComputeDEDX(material, t, t);
      lambdaIoni =
        electronDensity * G4MollerBhabhaModel::CrossSectionPerElectron(t, eCut, isElectron);
      for (std::size_t j = 0; j < nElements; ++j) {
        // Atoms per volume times the cross section per atom gives this element's share per unit
        // length. The shares are summed into the table and also kept singly for electrons, so that
        // the element can be picked later in proportion to them.
        const G4double partial =
          atoms[j] * G4eBremsstrahlungModel::CrossSectionPerAtom(data.elementZ[j], t, gCut);
        if (bremSelector) bremSelector->SetPartial(i, j, partial);
        lambdaBrem += partial;
      }
      if (!isElectron) {
        lambdaAnnihil = electronDensity * G4eeToTwoGammaModel::CrossSectionPerElectron(t);
      }
    } else {
      G4double q2 = baseCharge * baseCharge;
      // The alpha's charge factor goes into the table here, which is why ScaleToBase returns a
      // charge factor of 1 for alphas. Applying it on reading as well would count it twice.
      if (baseZ == 2) q2 = sqr(G4ionEffectiveCharge::EffectiveCharge(2, mass, t, material));
      ioni = heavyStopping->ComputeDEDX(t, eCut);
      ioniAll = heavyStopping->ComputeDEDX(t, kMaxEnergy);
      lambdaIoni = q2 * electronDensity *
                   G4BetheBlochModel::CrossSectionPerElectron(mass, spin, t, eCut);
    }
    set[TableIndex(G4EmTable::dedxIonisation)]->PutValue(i, ioni);
    set[TableIndex(G4EmTable::dedxBremsstrahlung)]->PutValue(i, brem);
    set[TableIndex(G4EmTable::dedx)]->PutValue(i, ioni + brem);
    unrestricted->PutValue(i, ioniAll + bremAll);
    set[TableIndex(G4EmTable::lambdaIonisation)]->PutValue(i, lambdaIoni);
    set[TableIndex(G4EmTable::lambdaBremsstrahlung)]->PutValue(i, lambdaBrem);
    set[TableIndex(G4EmTable::lambdaAnnihilation)]->PutValue(i, lambdaAnnihil);
    // Delta rays above the electron threshold take the collisions on
    // atomic electrons that would deflect further.
    const G4double electronLimit =
      lepton ? G4MscModel::ElectronScatteringLimit(t, eCut, !isElectron) : 1.;
    // Uses the full base charge, even for alphas. LambdaOf corrects for the effective charge on
    // reading: an effective charge of 1 gives (1/2)^2 = 1/4, so the mean free path read comes out
    // four times longer.
    const G4double transport =
      G4MscModel::TransportCrossSectionPerVolume(material, t, mass, baseCharge, electronLimit,
                                                 species == G4EmSpecies::positron);
    // A vanishing transport cross section means no scattering, stored as an infinite path to avoid
    // dividing by zero.
    set[TableIndex(G4EmTable::transportMfp)]->PutValue(i, transport > 0. ? 1. / transport : kInfinity);
  }
  // The order matters: range integrates the restricted dedx, and inverseRange is built from that
  // range. The slots take ownership of the vectors the builder returns.
  set[TableIndex(G4EmTable::range)].reset(
    G4LossTableBuilder::BuildRangeVector(*set[TableIndex(G4EmTable::dedx)]));
  set[TableIndex(G4EmTable::inverseRange)].reset(
    G4LossTableBuilder::BuildInverseRangeVector(*set[TableIndex(G4EmTable::range)]));
  // The CSDA range comes from the unrestricted losses, whose vector is needed only here and is
  // freed on return.
  set[TableIndex(G4EmTable::csdaRange)].reset(G4LossTableBuilder::BuildRangeVector(*unrestricted));
  if (bremSelector) {
    // Must follow the loop, once every element's partial is set at every grid point. The move then
    // hands the selector to the couple data.
    bremSelector->Normalise();
    data.bremSelector = std::move(bremSelector);
  }
  if (isElectron) {
    // Bounds for sampling photon energies, so that a sample needs no scan.
    data.bremBound.clear();
    // One bound vector per element, pushed in the order of elementZ, so the index drawn by the
    // selector addresses both lists.
    for (G4int z : data.elementZ) {
      auto bound = NewLogVector();
      for (std::size_t i = 0; i < bound->GetVectorLength(); ++i)
        bound->PutValue(i, G4eBremsstrahlungModel::SamplingBound(z, bound->Energy(i), gCut));
      data.bremBound.push_back(std::move(bound));
    }
  }
}

// The pointer is to a table still owned by the couple data; the caller must not delete it.
const G4PhysicsVector* G4EmEnergyLossTables::GetTable(G4EmTable table, G4EmSpecies species,
                                                    std::size_t couple) const
{
  return &Table(couple, SpeciesIndex(species), table);
}

G4double G4EmEnergyLossTables::GetDEDX(const G4EmChargedParticle& particle, std::size_t couple,
                                     G4double kineticEnergy) const
{
  // A particle of twice the base mass has massRatio 0.5, so at 10 MeV it reads the base table at 5
  // MeV, where the speed is the same. The value read is then multiplied by the squared charge
  // ratio, or by the squared effective charge for ions with ionZ above 2.
  const Scaling s = Scale(particle, couple, kineticEnergy);
  return s.chargeFactor * Read(Table(couple, s.species, G4EmTable::dedx), s.energy);
}

G4double G4EmEnergyLossTables::GetDEDX(G4EmProcessSubType process,
                                     const G4EmChargedParticle& particle, std::size_t couple,
                                     G4double kineticEnergy) const
{
  const Scaling s = Scale(particle, couple, kineticEnergy);
  // Any process other than fBremsstrahlung reads the ionisation table.
  const G4EmTable table =
    process == fBremsstrahlung ? G4EmTable::dedxBremsstrahlung : G4EmTable::dedxIonisation;
  return s.chargeFactor * Read(Table(couple, s.species, table), s.energy);
}

inline G4double G4EmEnergyLossTables::RangeOf(const G4EmChargedParticle& particle,
                                            std::size_t couple, G4double kineticEnergy) const
{
  // GetRange has already made this test, but callers that use RangeOf directly have not.
  if (fLastRange.Matches(particle, couple, kineticEnergy)) return fLastRange.out;
  if (const TableSet* tables = UnscaledTables(particle, couple)) {
    // Only energies strictly inside the grid take this shortcut; those at or beyond its ends drop
    // to the general path below, which treats them explicitly.
    if (kineticEnergy > kMinEnergy && kineticEnergy < kMaxEnergy) {
      // Read at the energy's point, whose bin starts the inverse lookup.
      const EnergyPoint& point = PointOf(kineticEnergy);
      const G4double r = (*tables)[TableIndex(G4EmTable::range)]->ValueAtFraction(
        point.bin, point.fraction, kineticEnergy);
      fInverseHint = point.bin;
      fLastRange.Store(particle, couple, kineticEnergy, r);
      return r;
    }
  }
  const Scaling s = Scale(particle, couple, kineticEnergy);
  const G4PhysicsVector& range = Table(couple, s.species, G4EmTable::range);
  // Ions: the full charge, so that range and its inverse stay consistent.
  const G4double charge2 = particle.ionZ > 2 ? G4double(particle.ionZ) * particle.ionZ : s.chargeFactor;
  G4double r;
  if (s.energy < range.GetMinEnergy()) {
    // Below the table the range goes as the square root of the energy: a quarter of the lowest
    // energy gives half the lowest range. EnergyOfRange applies the matching square, so change
    // both together.
    r = range.GetMinValue() * std::sqrt(s.energy / range.GetMinEnergy());
  } else {
    r = Read(range, s.energy);
    if (s.energy < kMaxEnergy) fInverseHint = PointOf(s.energy).bin;
  }
  // At equal speed the range grows with mass and falls with the squared charge: with massRatio 0.5
  // and charge2 1, the base range is doubled.
  r /= s.massRatio * charge2;
  fLastRange.Store(particle, couple, kineticEnergy, r);
  return r;
}

// The out-of-line entry GetRange takes when its kept answer doesn't match; flatten asks for the
// calls in the body to be inlined into it.
[[gnu::flatten]] G4double G4EmEnergyLossTables::RangeOfNew(const G4EmChargedParticle& particle, std::size_t couple,
                                        G4double kineticEnergy) const
{
  return RangeOf(particle, couple, kineticEnergy);
}

G4double G4EmEnergyLossTables::EnergyOfNewRange(const G4EmChargedParticle& particle,
                                              std::size_t couple, G4double range) const
{
  return EnergyOfRange(particle, couple, range);
}

G4double G4EmEnergyLossTables::GetCSDARange(const G4EmChargedParticle& particle,
                                          std::size_t couple, G4double kineticEnergy) const
{
  // Uses the same mass and charge factors as RangeOf, but neither reads nor updates the kept range
  // or the bin hint.
  const Scaling s = Scale(particle, couple, kineticEnergy);
  const G4double charge2 = particle.ionZ > 2 ? G4double(particle.ionZ) * particle.ionZ : s.chargeFactor;
  return Read(Table(couple, s.species, G4EmTable::csdaRange), s.energy) / (s.massRatio * charge2);
}

// Reached from GetCrossSection for particles that need scaling and for energies at or outside the
// grid limits. The table argument is a G4EmTable value used as an index.
G4double G4EmEnergyLossTables::CrossSectionOf(std::size_t table, const G4EmChargedParticle& particle,
                                            std::size_t couple, G4double kineticEnergy) const
{
  if (const TableSet* tables = UnscaledTables(particle, couple))
    return Read(*(*tables)[table], kineticEnergy);
  const Scaling s = Scale(particle, couple, kineticEnergy);
  return s.chargeFactor * Read(*fCouples[couple]->charged[s.species][table], s.energy);
}

G4double G4EmEnergyLossTables::GetTransportMeanFreePath(const G4EmChargedParticle& particle,
                                                      std::size_t couple,
                                                      G4double kineticEnergy) const
{
  return LambdaOf(particle, couple, kineticEnergy);
}

void G4EmEnergyLossTables::SampleIonisation(const G4EmChargedParticle& particle,
                                          std::size_t couple, G4double kineticEnergy,
                                          const G4ThreeVector& direction,
                                          G4EmFinalState& result) const
{
  const G4double cut = fCouples[couple]->couple.electronCut;
  if (particle.base == G4EmSpecies::electron || particle.base == G4EmSpecies::positron) {
    G4MollerBhabhaModel::SampleSecondaries(kineticEnergy, cut, direction,
                                           particle.base == G4EmSpecies::electron, result);
    return;
  }
  // Takes the particle's own mass and unscaled energy, since the kinematics of the collision
  // depend on them; only the spin comes from the base species.
  G4BetheBlochModel::SampleSecondaries(particle.mass, G4EmChargedParticle::BaseSpin(particle.base),
                                       kineticEnergy, cut, direction, result);
}

void G4EmEnergyLossTables::SampleBremsstrahlung(std::size_t couple, G4double kineticEnergy,
                                              const G4ThreeVector& direction,
                                              G4EmFinalState& result) const
{
  const CoupleData& data = *fCouples[couple];
  // Without a selector the index is 0. If the material has no elements, z is 0 and the bound list
  // is empty, so the test below picks the overload that takes no bound.
  const std::size_t j = data.bremSelector ? data.bremSelector->SelectIndex(kineticEnergy) : 0;
  const G4int z = data.elementZ.empty() ? 0 : data.elementZ[j];
  if (j >= data.bremBound.size()) {
    G4eBremsstrahlungModel::SampleSecondaries(z, kineticEnergy, data.couple.gammaCut, direction,
                                              result);
    return;
  }
  // The larger of the bounds at the grid points around the energy.
  const G4PhysicsVector& bounds = *data.bremBound[j];
  G4double bound;
  // The end cases come first so that bin + 1 below stays within the vector. Inside the grid,
  // neighbouring bounds of 3 and 5 give 5, not an interpolated value that would lie under one of
  // them.
  if (kineticEnergy <= bounds.GetMinEnergy()) {
    bound = bounds.GetMinValue();
  }
  else if (kineticEnergy >= bounds.GetMaxEnergy()) {
    bound = bounds.GetMaxValue();
  }
  else {
    const std::size_t bin = bounds.FindBin(kineticEnergy, std::log(kineticEnergy));
    bound = std::max(bounds[bin], bounds[bin + 1]);
  }
  G4eBremsstrahlungModel::SampleSecondaries(z, kineticEnergy, data.couple.gammaCut, bound,
                                            direction, result);
}

void G4EmEnergyLossTables::SampleAnnihilation(G4double kineticEnergy,
                                            const G4ThreeVector& direction,
                                            G4EmFinalState& result) const
{
  G4eeToTwoGammaModel::SampleSecondaries(kineticEnergy, direction, result);
}

void G4EmEnergyLossTables::SampleAnnihilationAtRest(G4EmFinalState& result) const
{
  G4eeToTwoGammaModel::SampleAtRest(result);
}

G4double G4EmEnergyLossTables::SampleFluctuations(const G4EmChargedParticle& particle,
                                                std::size_t couple, G4double kineticEnergy,
                                                G4double meanLoss, G4double stepLength) const
{
  const CoupleData& data = *fCouples[couple];
  // The energy and mean loss are passed unscaled, with the particle's own mass; the charge is the
  // effective one for alphas and heavier ions and the absolute charge otherwise.
  return G4UniversalFluctuation::SampleFluctuations(
    data.couple.material, particle.mass, EffectiveCharge(particle, couple, kineticEnergy),
    kineticEnergy, meanLoss, stepLength, data.couple.electronCut);
}

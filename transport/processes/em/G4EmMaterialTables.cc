#include "G4EmMaterialTables.hh"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "G4BetheBlochModel.hh"
#include "G4EmCubic.hh"
#include "G4EmLowEnergyStopping.hh"
#include "G4Exception.hh"
#include "G4LossTableBuilder.hh"
#include "G4Material.hh"
#include "G4MollerBhabhaModel.hh"
#include "G4PhotonAtomicData.hh"
#include "G4PhysicalConstants.hh"
#include "G4PhysicsFreeVector.hh"
#include "G4PhysicsLogVector.hh"
#include "G4ScatteringPower.hh"
#include "G4SystemOfUnits.hh"
#include "G4UniversalFluctuation.hh"
#include "G4eBremsstrahlungModel.hh"
#include "G4eeToTwoGammaModel.hh"
#include "G4ionEffectiveCharge.hh"

namespace
{
constexpr G4double kMinEnergy = G4EmMaterialTables::kGridMinEnergy;
constexpr G4double kMaxEnergy = G4EmMaterialTables::kGridMaxEnergy;
constexpr std::size_t kBinsPerDecade = 20;

std::size_t NumberOfBins()
{
  return static_cast<std::size_t>(
    std::lround(std::log10(kMaxEnergy / kMinEnergy) * static_cast<G4double>(kBinsPerDecade)));
}

std::unique_ptr<G4PhysicsVector> NewLogVector()
{
  return std::make_unique<G4PhysicsLogVector>(kMinEnergy, kMaxEnergy, NumberOfBins(), true);
}

std::size_t SpeciesIndex(G4EmSpecies species) { return static_cast<std::size_t>(species); }

G4double PBeta(G4double kineticEnergy, G4double mass)
{
  return kineticEnergy * (kineticEnergy + 2. * mass) / (kineticEnergy + mass);
}

std::size_t TableIndex(G4EmTable table) { return static_cast<std::size_t>(table); }
}  // namespace

// The lookups of every step: inline here, where all their callers are.
inline const G4PhysicsVector& G4EmMaterialTables::Table(std::size_t couple, std::size_t species,
                                                        G4EmTable table) const
{
  return *fCouples[couple]->charged[species][TableIndex(table)];
}

[[gnu::always_inline]] inline G4double G4EmMaterialTables::Read(const G4PhysicsVector& table,
                                                                G4double energy) const
{
  // Tables on the shared grid only (checked as they are built).
  if (!(energy > kMinEnergy) || !(energy < kMaxEnergy)) return table.Value(energy);
  const EnergyPoint& point = PointOf(energy);
  return table.ValueAtFraction(point.bin, point.fraction, energy);
}

[[gnu::always_inline]] inline G4double G4EmMaterialTables::Read(const G4PhysicsVector& table,
                                                                G4double energy,
                                                                G4double& logValue) const
{
  if (!(energy > kMinEnergy) || !(energy < kMaxEnergy)) {
    const G4double value = table.Value(energy);
    logValue = value > 0. ? std::log(value) : 0.;
    return value;
  }
  const EnergyPoint& point = PointOf(energy);
  return table.ValueAtFraction(point.bin, point.fraction, energy, logValue);
}

inline G4EmMaterialTables::EnergyPoint& G4EmMaterialTables::NextPoint() const
{
  fLastPoint = fNextPoint;
  EnergyPoint& point = fPoints[fNextPoint];
  fNextPoint = (fNextPoint + 1) % kKeptPoints;
  return point;
}

[[gnu::always_inline]] inline std::size_t G4EmMaterialTables::GridBin(G4double energy,
                                                                      std::size_t nearBin) const
{
  // The grid energies decide the bin, as the tables' own bin search does:
  // the logarithm's rounding may put an energy at a grid point one bin off.
  std::size_t bin = std::min(nearBin, fGridLastBin);
  while (bin > 0 && energy < fGrid->Energy(bin)) --bin;
  while (bin < fGridLastBin && energy >= fGrid->Energy(bin + 1)) ++bin;
  return bin;
}

[[gnu::always_inline]] inline void G4EmMaterialTables::KeepPoint(G4double energy, G4double logEnergy,
                                          std::size_t nearBin) const
{
  const std::size_t bin = GridBin(energy, nearBin);
  EnergyPoint& point = NextPoint();
  point.energy = energy;
  point.logEnergy = logEnergy;
  point.bin = bin;
  point.fraction = (logEnergy - fGrid->LogEnergy(bin)) * fGrid->InverseLogWidth(bin);
}

inline G4double G4EmMaterialTables::EffectiveCharge(const G4EmChargedParticle& particle,
                                                    std::size_t couple,
                                                    G4double kineticEnergy) const
{
  if (particle.ionZ > 2) {
    return G4ionEffectiveCharge::EffectiveCharge(particle.ionZ, particle.mass, kineticEnergy,
                                                 fCouples[couple]->couple.material);
  }
  if (particle.base == G4EmSpecies::alpha) {
    return G4ionEffectiveCharge::EffectiveCharge(2, particle.mass, kineticEnergy,
                                                 fCouples[couple]->couple.material);
  }
  return std::abs(particle.charge);
}

// Protons, alphas and the particles that read their tables scale on every
// lookup: inline too.
inline G4EmMaterialTables::Scaling G4EmMaterialTables::ScaleToBase(
  const G4EmChargedParticle& particle, std::size_t couple, G4double kineticEnergy) const
{
  Scaling s;
  s.species = SpeciesIndex(particle.base);
  if (particle.massRatio > 0.) {
    s.massRatio = particle.massRatio;
  } else {
    const G4double baseMass = G4EmChargedParticle::BaseMass(particle.base);
    s.massRatio = particle.mass > 0. ? baseMass / particle.mass : 1.;
  }
  s.energy = kineticEnergy * s.massRatio;
  if (particle.ionZ > 2) {
    s.chargeFactor = sqr(EffectiveCharge(particle, couple, kineticEnergy));
  } else if (particle.base == G4EmSpecies::alpha) {
    // The alpha table carries the effective charge of helium at this speed.
    s.chargeFactor = 1.;
  } else if (particle.chargeRatio2 > 0.) {
    s.chargeFactor = particle.chargeRatio2;
  } else {
    s.chargeFactor = sqr(particle.charge / G4EmChargedParticle::BaseCharge(particle.base));
  }
  return s;
}

inline G4EmMaterialTables::Scaling G4EmMaterialTables::Scale(const G4EmChargedParticle& particle,
                                                             std::size_t couple,
                                                             G4double kineticEnergy) const
{
  if (particle.base == G4EmSpecies::electron || particle.base == G4EmSpecies::positron) {
    return Scaling{SpeciesIndex(particle.base), kineticEnergy, 1., 1.};
  }
  return ScaleToBase(particle, couple, kineticEnergy);
}

inline const G4EmMaterialTables::TableSet* G4EmMaterialTables::UnscaledTables(
  const G4EmChargedParticle& particle, std::size_t couple) const
{
  // What Scale gives for these: the energy as it is and factors of exactly
  // one, which leave every value read as it stands.
  return particle.unscaled ? &fCouples[couple]->charged[SpeciesIndex(particle.base)] : nullptr;
}

G4EmMaterialTables::G4EmMaterialTables() : fGrid(NewLogVector())
{
  fGridLogMin = fGrid->LogEnergy(0);
  fGridLastBin = fGrid->GetVectorLength() - 2;
  fGridBinsPerLog = static_cast<G4double>(fGridLastBin + 1) /
                    (fGrid->LogEnergy(fGridLastBin + 1) - fGridLogMin);
}
G4EmMaterialTables::~G4EmMaterialTables() = default;

G4double G4EmMaterialTables::MinEnergy() { return kMinEnergy; }
G4double G4EmMaterialTables::MaxEnergy() { return kMaxEnergy; }
std::size_t G4EmMaterialTables::BinsPerDecade() { return kBinsPerDecade; }

std::size_t G4EmMaterialTables::NotAPhotonProcess(G4EmProcessSubType process)
{
  G4ExceptionDescription ed;
  ed << "Subtype " << static_cast<int>(process) << " is not a photon process.";
  G4Exception("G4EmMaterialTables::PhotonIndex", "em0010", FatalException, ed);
  return 0;
}

void G4EmMaterialTables::Build(const std::vector<Couple>& couples)
{
  fCouples.clear();
  fLastRange = Lookup();
  fLastEnergy = Lookup();
  fPoints = {};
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
        BuildChargedTables(*data, static_cast<G4EmSpecies>(s));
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
    if (table.GetType() != T_G4PhysicsLogVector ||
        table.GetVectorLength() != fGrid->GetVectorLength() ||
        table.GetMinEnergy() != fGrid->GetMinEnergy() ||
        table.GetMaxEnergy() != fGrid->GetMaxEnergy()) {
      G4Exception("G4EmMaterialTables::CheckSharedGrid", "em0013", FatalException,
                  "A table read on the shared energy grid was built on another grid.");
    }
  };
  for (std::size_t p = 1; p < data.photon.size(); ++p) onGrid(*data.photon[p]);
  for (const TableSet& set : data.charged) {
    for (std::size_t t = 0; t < set.size(); ++t) {
      if (t != TableIndex(G4EmTable::inverseRange)) onGrid(*set[t]);
    }
  }
}

const G4EmMaterialTables::PerAtomPhoton& G4EmMaterialTables::AtomData(G4int Z)
{
  auto it = fAtoms.find(Z);
  if (it != fAtoms.end()) return it->second;
  PerAtomPhoton atom;
  atom.compton = NewLogVector();
  atom.rayleigh = NewLogVector();
  atom.conversion = NewLogVector();
  for (std::size_t i = 0; i < atom.compton->GetVectorLength(); ++i) {
    const G4double e = atom.compton->Energy(i);
    atom.compton->PutValue(i, G4PhotonAtomicData::Compton(Z, e));
    atom.rayleigh->PutValue(i, G4PhotonAtomicData::Rayleigh(Z, e));
    atom.conversion->PutValue(i, G4BetheHeitlerModel::CrossSectionPerAtom(Z, e));
  }
  fPhotoElectricModel.PrepareElement(Z);
  fComptonModel.PrepareElement(Z);
  fRayleighModel.PrepareElement(Z);
  return fAtoms.emplace(Z, std::move(atom)).first->second;
}

void G4EmMaterialTables::BuildPhotonTables(CoupleData& data)
{
  const G4Material* material = data.couple.material;
  const G4double* atoms = material->GetVecNbOfAtomsPerVolume();
  const std::size_t nElements = data.elementZ.size();
  std::vector<const PerAtomPhoton*> perAtom;
  for (G4int z : data.elementZ) perAtom.push_back(&AtomData(z));

  // Compton, Rayleigh, conversion on the common grid.
  for (std::size_t p = 1; p < 4; ++p) {
    auto table = NewLogVector();
    auto selector = std::make_unique<G4EmElementSelector>(*table, nElements);
    for (std::size_t i = 0; i < table->GetVectorLength(); ++i) {
      G4double sum = 0.;
      for (std::size_t j = 0; j < nElements; ++j) {
        const G4PhysicsVector& v = p == 1   ? *perAtom[j]->compton
                                   : p == 2 ? *perAtom[j]->rayleigh
                                            : *perAtom[j]->conversion;
        const G4double partial = atoms[j] * v[i];
        selector->SetPartial(i, j, partial);
        sum += partial;
      }
      table->PutValue(i, sum);
    }
    selector->Normalise();
    data.photon[p] = std::move(table);
    data.photonSelector[p] = std::move(selector);
  }

  // Photoelectric: the common grid plus both sides of every edge, so that
  // interpolation never smears an edge over a bin.
  std::vector<G4double> energies;
  const auto grid = NewLogVector();
  for (std::size_t i = 0; i < grid->GetVectorLength(); ++i) energies.push_back(grid->Energy(i));
  for (G4int z : data.elementZ) {
    for (G4double edge : fPhotoElectricModel.GetEdges(z)) {
      const G4double jump = G4PhotonAtomicData::PhotoElectricJump(z, edge);
      if (jump <= kMinEnergy) continue;
      energies.push_back(jump * (1. - 2e-9));
      energies.push_back(jump);
    }
  }
  std::sort(energies.begin(), energies.end());
  std::vector<G4double> unique;
  for (G4double e : energies) {
    if (unique.empty() || e > unique.back() * (1. + 1e-9)) unique.push_back(e);
  }
  auto photo = std::make_unique<G4PhysicsFreeVector>(unique.size(), true);
  for (std::size_t i = 0; i < unique.size(); ++i) photo->PutValues(i, unique[i], 0.);
  auto selector = std::make_unique<G4EmElementSelector>(*photo, nElements);
  for (std::size_t i = 0; i < unique.size(); ++i) {
    G4double sum = 0.;
    for (std::size_t j = 0; j < nElements; ++j) {
      const G4double partial =
        atoms[j] * G4PhotonAtomicData::PhotoElectric(data.elementZ[j], unique[i]);
      selector->SetPartial(i, j, partial);
      sum += partial;
    }
    photo->PutValue(i, sum);
  }
  selector->Normalise();
  data.photoBinOfGrid.resize(fGrid->GetVectorLength());
  for (std::size_t b = 0; b < fGrid->GetVectorLength(); ++b) {
    const auto it = std::upper_bound(unique.begin(), unique.end(), fGrid->Energy(b));
    const auto i = static_cast<std::size_t>(it - unique.begin());
    data.photoBinOfGrid[b] = i == 0 ? 0 : i - 1;
  }
  data.photon[0] = std::move(photo);
  data.photonSelector[0] = std::move(selector);
  PackPhotonBins(data);
}

void G4EmMaterialTables::PackPhotonBins(CoupleData& data) const
{
  // A bin is read log-log where its table reads it so (ValueAtFraction,
  // ValueInBin): the same logarithms and the same difference of them.
  auto logLog = [](const G4PhysicsVector& table, std::size_t bin) {
    return table.GetLogLogInterpolation() && table[bin] > 0. && table[bin + 1] > 0.;
  };
  auto rise = [](const G4PhysicsVector& table, std::size_t bin) {
    return table.LogValue(bin + 1) - table.LogValue(bin);
  };
  const std::size_t gridBins = fGridLastBin + 1;
  data.photonBins.assign(gridBins, CoupleData::PhotonGridBin{});
  for (std::size_t bin = 0; bin < gridBins; ++bin) {
    CoupleData::PhotonGridBin& packed = data.photonBins[bin];
    packed.tableReads = 0;
    packed.zeros = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const G4PhysicsVector& table = *data.photon[i + 1];
      packed.logValue[i] = table.LogValue(bin);
      packed.logRise[i] = rise(table, bin);
      if (!logLog(table, bin)) packed.tableReads |= 1u << i;
      if (table[bin] == 0. && table[bin + 1] == 0.) packed.zeros |= 1u << i;
    }
  }
  const G4PhysicsVector& photo = *data.photon[0];
  const std::size_t n = photo.GetVectorLength();
  data.photoBins.clear();
  data.photoBinsFrom = kInfinity;
  data.photoBinsTo = 0.;
  if (n < 2 || data.photoBinOfGrid.empty()) return;
  for (std::size_t bin = 0; bin + 1 < n; ++bin) {
    data.photoBins.push_back({photo.Energy(bin + 1), photo.LogEnergy(bin),
                              photo.InverseLogWidth(bin), photo.LogValue(bin), rise(photo, bin),
                              !logLog(photo, bin)});
  }
  data.photoBinsFrom = std::max(photo.GetMinEnergy(), kMinEnergy);
  data.photoBinsTo = std::min(photo.GetMaxEnergy(), kMaxEnergy);
}

void G4EmMaterialTables::BuildChargedTables(CoupleData& data, G4EmSpecies species)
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
  for (auto& t : set) t = NewLogVector();
  auto unrestricted = NewLogVector();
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
      ioniAll = G4MollerBhabhaModel::ComputeDEDX(material, t, t, isElectron);
      brem = G4eBremsstrahlungModel::ComputeDEDX(material, t, gCut);
      bremAll = G4eBremsstrahlungModel::ComputeDEDX(material, t, t);
      lambdaIoni =
        electronDensity * G4MollerBhabhaModel::CrossSectionPerElectron(t, eCut, isElectron);
      for (std::size_t j = 0; j < nElements; ++j) {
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
    const G4double transport =
      G4MscModel::TransportCrossSectionPerVolume(material, t, mass, baseCharge, electronLimit,
                                                 species == G4EmSpecies::positron);
    set[TableIndex(G4EmTable::transportMfp)]->PutValue(i, transport > 0. ? 1. / transport : kInfinity);
  }
  set[TableIndex(G4EmTable::range)].reset(
    G4LossTableBuilder::BuildRangeVector(*set[TableIndex(G4EmTable::dedx)]));
  set[TableIndex(G4EmTable::inverseRange)].reset(
    G4LossTableBuilder::BuildInverseRangeVector(*set[TableIndex(G4EmTable::range)]));
  set[TableIndex(G4EmTable::csdaRange)].reset(G4LossTableBuilder::BuildRangeVector(*unrestricted));
  if (bremSelector) {
    bremSelector->Normalise();
    data.bremSelector = std::move(bremSelector);
  }
  if (lepton) BuildMixedIntegrals(data, species);
  if (isElectron) {
    // Bounds for sampling photon energies, so that a sample needs no scan.
    data.bremBound.clear();
    for (G4int z : data.elementZ) {
      auto bound = NewLogVector();
      for (std::size_t i = 0; i < bound->GetVectorLength(); ++i)
        bound->PutValue(i, G4eBremsstrahlungModel::SamplingBound(z, bound->Energy(i), gCut));
      data.bremBound.push_back(std::move(bound));
    }
  }
}

void G4EmMaterialTables::BuildMixedIntegrals(CoupleData& data, G4EmSpecies species)
{
  const G4Material* material = data.couple.material;
  const G4double eCut = data.couple.electronCut;
  const G4bool positron = species == G4EmSpecies::positron;
  auto exact = [&](G4double e) {
    return fMscModel.ExactMixedIntegrals(
      material, e, CLHEP::electron_mass_c2,
      G4MscModel::ElectronScatteringLimit(e, eCut, positron), positron);
  };
  // Slopes in ln E by the five-point difference: with this step its error
  // (step^4) and the rounding's (1e-16 / step) are both below 1e-11.
  constexpr G4double kStep = 1e-3;
  auto slope = [&](G4double e) {
    const auto p1 = exact(e * std::exp(kStep));
    const auto m1 = exact(e * std::exp(-kStep));
    const auto p2 = exact(e * std::exp(2. * kStep));
    const auto m2 = exact(e * std::exp(-2. * kStep));
    G4MscModel::MixedIntegrals d;
    d.toOne = (8. * (p1.toOne - m1.toOne) - (p2.toOne - m2.toOne)) / (12. * kStep);
    d.toElectronLimit = (8. * (p1.toElectronLimit - m1.toElectronLimit) -
                         (p2.toElectronLimit - m2.toElectronLimit)) /
                        (12. * kStep);
    return d;
  };
  const G4PhysicsVector& grid = *fGrid;
  const std::size_t n = grid.GetVectorLength();
  std::vector<G4MscModel::MixedIntegrals> value(n);
  std::vector<G4MscModel::MixedIntegrals> rate(n);
  for (std::size_t i = 0; i < n; ++i) {
    value[i] = exact(grid.Energy(i));
    rate[i] = slope(grid.Energy(i));
  }
  CoupleData::MixedIntegralTable& table = data.mixedIntegrals[SpeciesIndex(species)];
  table.bins.assign(n - 1, {});
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const G4double width = 1. / grid.InverseLogWidth(i);
    const auto toOne = G4EmCubic::Hermite(value[i].toOne, value[i + 1].toOne,
                                          width * rate[i].toOne, width * rate[i + 1].toOne);
    const auto toLimit =
      G4EmCubic::Hermite(value[i].toElectronLimit, value[i + 1].toElectronLimit,
                         width * rate[i].toElectronLimit, width * rate[i + 1].toElectronLimit);
    std::copy(toOne.begin(), toOne.end(), table.bins[i].begin());
    std::copy(toLimit.begin(), toLimit.end(), table.bins[i].begin() + 4);
  }
  // mu_e has a kink where the threshold reaches the largest transfer (half
  // the energy for an electron, all of it for a positron, where mu_e also
  // rises as a square root): the bins it touches, with the slopes' reach,
  // are worked out exactly, and so is every bin whose cubic strays from
  // the integrals at points within it.
  table.exact.assign(n - 1, 0);
  const G4double kink = positron ? eCut : 2. * eCut;
  const G4double reach = std::exp(3. * kStep);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const G4double low = grid.Energy(i);
    const G4double high = grid.Energy(i + 1);
    if (eCut > 0. && kink >= low / reach && kink <= high * reach) {
      table.exact[i] = 1;
      continue;
    }
    const G4double* c = table.bins[i].data();
    for (G4double t = 0.0625; t < 1.; t += 0.0625) {
      const auto want = exact(low * std::exp(t * (grid.LogEnergy(i + 1) - grid.LogEnergy(i))));
      const G4double toOne = G4EmCubic::At(c, t);
      const G4double toLimit = G4EmCubic::At(c + 4, t);
      if (!(std::abs(toOne - want.toOne) <= kMixedIntegralTolerance * want.toOne &&
            std::abs(toLimit - want.toElectronLimit) <=
              kMixedIntegralTolerance * want.toElectronLimit)) {
        table.exact[i] = 1;
        break;
      }
    }
  }
}

inline G4bool G4EmMaterialTables::ReadMixedIntegrals(const G4EmChargedParticle& particle,
                                                     std::size_t couple, std::size_t bin,
                                                     G4double fraction,
                                                     G4MscModel::MixedIntegrals& integrals) const
{
  if (!particle.unscaled ||
      (particle.base != G4EmSpecies::electron && particle.base != G4EmSpecies::positron))
    return false;
  const CoupleData::MixedIntegralTable& table =
    fCouples[couple]->mixedIntegrals[SpeciesIndex(particle.base)];
  if (table.exact[bin] != 0) return false;
  const G4double* c = table.bins[bin].data();
  integrals.toOne = G4EmCubic::At(c, fraction);
  integrals.toElectronLimit = G4EmCubic::At(c + 4, fraction);
  return true;
}

G4MscModel::MixedIntegrals G4EmMaterialTables::GetMixedIntegrals(
  const G4EmChargedParticle& particle, std::size_t couple, G4double kineticEnergy) const
{
  G4MscModel::MixedIntegrals integrals;
  if (kineticEnergy > kMinEnergy && kineticEnergy < kMaxEnergy) {
    const EnergyPoint& point = PointOf(kineticEnergy);
    if (ReadMixedIntegrals(particle, couple, point.bin, point.fraction, integrals))
      return integrals;
  }
  const G4bool positron = particle.base == G4EmSpecies::positron;
  return fMscModel.ExactMixedIntegrals(
    fCouples[couple]->couple.material, kineticEnergy, particle.mass,
    G4MscModel::ElectronScatteringLimit(kineticEnergy, fCouples[couple]->couple.electronCut,
                                        positron),
    positron);
}

void G4EmMaterialTables::ReadPhotonPoint(std::size_t couple, G4double energy) const
{
  const CoupleData& data = *fCouples[couple];
  fPhotonPoint.crossSection[0] = PhotoElectric(data, energy);
  static_assert(std::tuple_size<decltype(data.photon)>::value == 4, "four photon tables");
  if (energy > kMinEnergy && energy < kMaxEnergy) {
    // The other three lie on the shared grid: one point serves them all.
    const EnergyPoint& point = PointOf(energy);
    const CoupleData::PhotonGridBin& packed = data.photonBins[point.bin];
    // Written out for each table (constant i), without a loop's bookkeeping.
    auto read = [&](std::size_t i) {
      if ((packed.tableReads >> i & 1u) == 0)
        return G4Exp(packed.logValue[i] + point.fraction * packed.logRise[i]);
      // Linear: exactly zero between zeros (conversion below its threshold).
      if ((packed.zeros >> i & 1u) != 0) return 0.;
      return data.photon[i + 1]->ValueAtFraction(point.bin, point.fraction, energy);
    };
    fPhotonPoint.crossSection[1] = read(0);
    fPhotonPoint.crossSection[2] = read(1);
    fPhotonPoint.crossSection[3] = read(2);
  } else {
    for (std::size_t i = 1; i < 4; ++i)
      fPhotonPoint.crossSection[i] = Read(*data.photon[i], energy);
  }
  fPhotonPoint.couple = couple;
  fPhotonPoint.energy = energy;
}

G4double G4EmMaterialTables::PhotoElectric(const CoupleData& data, G4double energy) const
{
  if (!(energy > data.photoBinsFrom) || !(energy < data.photoBinsTo))
    return data.photon[0]->Value(energy);
  const EnergyPoint& point = PointOf(energy);
  // From the grid point below, past the edges that lie below the energy.
  std::size_t bin = data.photoBinOfGrid[point.bin];
  const std::size_t last = data.photoBins.size() - 1;
  while (bin < last && energy >= data.photoBins[bin].upperEnergy) ++bin;
  const CoupleData::PhotoElectricBin& packed = data.photoBins[bin];
  if (packed.tableReads) return data.photon[0]->ValueInBin(bin, energy, point.logEnergy);
  const G4double t = (point.logEnergy - packed.logEnergy) * packed.inverseLogWidth;
  return G4Exp(packed.logValue + t * packed.logRise);
}

G4double G4EmMaterialTables::GetPhotonTotalCrossSection(std::size_t couple, G4double energy) const
{
  const CoupleData& data = *fCouples[couple];
  G4double sum = 0.;
  sum += PhotoElectric(data, energy);
  for (std::size_t i = 1; i < data.photon.size(); ++i) sum += Read(*data.photon[i], energy);
  return sum;
}

const G4PhysicsVector* G4EmMaterialTables::GetPhotonTable(G4EmProcessSubType process,
                                                          std::size_t couple) const
{
  return fCouples[couple]->photon[PhotonIndex(process)].get();
}

const G4PhysicsVector* G4EmMaterialTables::GetTable(G4EmTable table, G4EmSpecies species,
                                                    std::size_t couple) const
{
  return &Table(couple, SpeciesIndex(species), table);
}

const G4EmMaterialTables::EnergyPoint& G4EmMaterialTables::FindPoint(G4double energy) const
{
  // Mostly a new energy; the first kept point that matches is taken.
  if (const EnergyPoint* kept = KeptPoint(energy)) {
    fLastPoint = static_cast<std::size_t>(kept - fPoints.data());
    return *kept;
  }
  const G4double logEnergy = std::log(energy);
  const G4double position = std::max(0., (logEnergy - fGridLogMin) * fGridBinsPerLog);
  KeepPoint(energy, logEnergy, std::min(static_cast<std::size_t>(position), fGridLastBin));
  return fPoints[fLastPoint];
}

G4double G4EmMaterialTables::GetDEDX(const G4EmChargedParticle& particle, std::size_t couple,
                                     G4double kineticEnergy) const
{
  const Scaling s = Scale(particle, couple, kineticEnergy);
  return s.chargeFactor * Read(Table(couple, s.species, G4EmTable::dedx), s.energy);
}

G4double G4EmMaterialTables::GetDEDX(G4EmProcessSubType process,
                                     const G4EmChargedParticle& particle, std::size_t couple,
                                     G4double kineticEnergy) const
{
  const Scaling s = Scale(particle, couple, kineticEnergy);
  const G4EmTable table =
    process == fBremsstrahlung ? G4EmTable::dedxBremsstrahlung : G4EmTable::dedxIonisation;
  return s.chargeFactor * Read(Table(couple, s.species, table), s.energy);
}

inline G4double G4EmMaterialTables::RangeOf(const G4EmChargedParticle& particle,
                                            std::size_t couple, G4double kineticEnergy) const
{
  if (fLastRange.Matches(particle, couple, kineticEnergy)) return fLastRange.out;
  if (const TableSet* tables = UnscaledTables(particle, couple)) {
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
    r = range.GetMinValue() * std::sqrt(s.energy / range.GetMinEnergy());
  } else {
    r = Read(range, s.energy);
    if (s.energy < kMaxEnergy) fInverseHint = PointOf(s.energy).bin;
  }
  r /= s.massRatio * charge2;
  fLastRange.Store(particle, couple, kineticEnergy, r);
  return r;
}

[[gnu::flatten]] G4double G4EmMaterialTables::RangeOfNew(const G4EmChargedParticle& particle, std::size_t couple,
                                        G4double kineticEnergy) const
{
  return RangeOf(particle, couple, kineticEnergy);
}

inline G4double G4EmMaterialTables::InverseLogEnergy(const G4PhysicsVector& inverse,
                                                     std::size_t bin, G4double logRange)
{
  const G4double t = (logRange - inverse.LogEnergy(bin)) * inverse.InverseLogWidth(bin);
  return inverse.LogValue(bin) + t * (inverse.LogValue(bin + 1) - inverse.LogValue(bin));
}

inline G4double G4EmMaterialTables::EnergyOfRange(const G4EmChargedParticle& particle,
                                                  std::size_t couple, G4double range) const
{
  if (fLastEnergy.Matches(particle, couple, range)) return fLastEnergy.out;
  G4double massRatio = 1.;
  G4double baseRange = range;
  const G4PhysicsVector* inverseTable;
  if (const TableSet* tables = UnscaledTables(particle, couple)) {
    inverseTable = (*tables)[TableIndex(G4EmTable::inverseRange)].get();
  } else {
    const Scaling s = Scale(particle, couple, 0.);
    const G4double charge2 =
      particle.ionZ > 2 ? G4double(particle.ionZ) * particle.ionZ : s.chargeFactor;
    massRatio = s.massRatio;
    baseRange = range * s.massRatio * charge2;
    inverseTable = &Table(couple, s.species, G4EmTable::inverseRange);
  }
  const G4PhysicsVector& inverse = *inverseTable;
  G4double e;
  if (baseRange <= 0.) return 0.;
  if (baseRange < inverse.GetMinEnergy()) {
    e = inverse.GetMinValue() * sqr(baseRange / inverse.GetMinEnergy());
  } else if (baseRange == inverse.GetMinEnergy()) {
    e = inverse.GetMinValue();
  } else if (baseRange >= inverse.GetMaxEnergy()) {
    e = inverse.GetMaxValue();
  } else {
    // The inverse table's points are the range table's: walk from the bin
    // of the last range looked up.
    const std::size_t last = inverse.GetVectorLength() - 2;
    const G4double logRange = std::log(baseRange);
    // A step ends a few bins below the hint: the hint bin's width in ln R
    // guesses how many, and the walks settle the bin from the grid itself,
    // as they would from any start.
    const std::size_t hint = std::min(fInverseHint, last);
    const G4double guess = static_cast<G4double>(hint) +
                           (logRange - inverse.LogEnergy(hint)) * inverse.InverseLogWidth(hint);
    std::size_t bin = !(guess > 0.)                          ? 0
                      : guess >= static_cast<G4double>(last) ? last
                                                              : static_cast<std::size_t>(guess);
    while (bin > 0 && baseRange < inverse.Energy(bin)) --bin;
    while (bin < last && baseRange >= inverse.Energy(bin + 1)) ++bin;
    fInverseHint = bin;
    // Log-log interpolation of the grid energies against the ranges: it
    // gives ln E on the way, and E lies in this bin of the energy grid, so
    // the tables the caller reads next at E need no logarithm of their own.
    const G4double logE = InverseLogEnergy(inverse, bin, logRange);
    e = G4Exp(logE);
    if (massRatio == 1. && e > kMinEnergy && e < kMaxEnergy && KeptPointsAt(e) == 0)
      KeepPoint(e, logE, bin);
  }
  e /= massRatio;
  fLastEnergy.Store(particle, couple, range, e);
  return e;
}

G4double G4EmMaterialTables::EnergyOfNewRange(const G4EmChargedParticle& particle,
                                              std::size_t couple, G4double range) const
{
  return EnergyOfRange(particle, couple, range);
}

G4double G4EmMaterialTables::GetCSDARange(const G4EmChargedParticle& particle,
                                          std::size_t couple, G4double kineticEnergy) const
{
  const Scaling s = Scale(particle, couple, kineticEnergy);
  const G4double charge2 = particle.ionZ > 2 ? G4double(particle.ionZ) * particle.ionZ : s.chargeFactor;
  return Read(Table(couple, s.species, G4EmTable::csdaRange), s.energy) / (s.massRatio * charge2);
}

G4double G4EmMaterialTables::CrossSectionOf(std::size_t table, const G4EmChargedParticle& particle,
                                            std::size_t couple, G4double kineticEnergy) const
{
  if (const TableSet* tables = UnscaledTables(particle, couple))
    return Read(*(*tables)[table], kineticEnergy);
  const Scaling s = Scale(particle, couple, kineticEnergy);
  return s.chargeFactor * Read(*fCouples[couple]->charged[s.species][table], s.energy);
}

inline G4double G4EmMaterialTables::LambdaOf(const G4EmChargedParticle& particle,
                                             std::size_t couple, G4double kineticEnergy) const
{
  if (const TableSet* tables = UnscaledTables(particle, couple))
    return Read(*(*tables)[TableIndex(G4EmTable::transportMfp)], kineticEnergy);
  const Scaling s = Scale(particle, couple, kineticEnergy);
  G4double factor = s.massRatio * s.massRatio * s.chargeFactor;
  if (particle.base == G4EmSpecies::alpha) {
    factor *= sqr(EffectiveCharge(particle, couple, kineticEnergy) / 2.);
  }
  return Read(Table(couple, s.species, G4EmTable::transportMfp), s.energy) / factor;
}

G4double G4EmMaterialTables::GetTransportMeanFreePath(const G4EmChargedParticle& particle,
                                                      std::size_t couple,
                                                      G4double kineticEnergy) const
{
  return LambdaOf(particle, couple, kineticEnergy);
}

void G4EmMaterialTables::SamplePhoton(G4EmProcessSubType process, std::size_t couple,
                                      G4double energy, const G4ThreeVector& direction,
                                      G4EmFinalState& result) const
{
  const CoupleData& data = *fCouples[couple];
  const std::size_t index = PhotonIndex(process);
  // The tables other than the photoelectric one lie on the shared grid,
  // where the step has placed this energy already.
  const G4EmElementSelector& selector = *data.photonSelector[index];
  const std::size_t element = index != 0 && energy > kMinEnergy && energy < kMaxEnergy
                                ? selector.SelectIndex(energy, PointOf(energy).bin)
                                : selector.SelectIndex(energy);
  const G4int z = data.elementZ[element];
  switch (process) {
    case fPhotoElectricEffect:
      fPhotoElectricModel.SampleSecondaries(energy, direction, z, result);
      break;
    case fComptonScattering:
      fComptonModel.SampleSecondaries(energy, direction, z, result);
      break;
    case fRayleigh:
      fRayleighModel.SampleSecondaries(energy, direction, z, result);
      break;
    default:
      fConversionModel.SampleSecondaries(energy, direction, z, result);
      break;
  }
}

void G4EmMaterialTables::SampleIonisation(const G4EmChargedParticle& particle,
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
  G4BetheBlochModel::SampleSecondaries(particle.mass, G4EmChargedParticle::BaseSpin(particle.base),
                                       kineticEnergy, cut, direction, result);
}

void G4EmMaterialTables::SampleBremsstrahlung(std::size_t couple, G4double kineticEnergy,
                                              const G4ThreeVector& direction,
                                              G4EmFinalState& result) const
{
  const CoupleData& data = *fCouples[couple];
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

void G4EmMaterialTables::SampleAnnihilation(G4double kineticEnergy,
                                            const G4ThreeVector& direction,
                                            G4EmFinalState& result) const
{
  G4eeToTwoGammaModel::SampleSecondaries(kineticEnergy, direction, result);
}

void G4EmMaterialTables::SampleAnnihilationAtRest(G4EmFinalState& result) const
{
  G4eeToTwoGammaModel::SampleAtRest(result);
}

inline G4double G4EmMaterialTables::EndEnergy(const G4EmChargedParticle& particle,
                                              std::size_t couple, const MscStep& step,
                                              G4double trueStep) const
{
  NearEnd end;
  if (EnergyNearStart(particle, couple, step, trueStep, end)) {
    // A light particle reads lambda1 there next, at a point kept for it.
    if (!(particle.mass > 10. * CLHEP::electron_mass_c2) && end.energy > kMinEnergy &&
        KeptPointsAt(end.energy) == 0)
      KeepPoint(end.energy, end.logEnergy, end.bin);
    return end.energy;
  }
  if (trueStep >= step.range) return 0.;
  return EnergyOfRange(particle, couple, step.range - trueStep);
}

[[gnu::always_inline]] inline G4bool G4EmMaterialTables::EnergyNearStart(
  const G4EmChargedParticle& particle, std::size_t couple, const MscStep& step, G4double trueStep,
  NearEnd& end) const
{
  // The inverse range table interpolates ln E linearly in ln R, as
  // EnergyOfRange does, but ln(R - t) is ln R, which the range was read
  // with at the start's point, plus ln(1 - t / R), which its series give
  // without a logarithm for a step up to half the range; the bin is the
  // start's or a few below it.
  if (!(trueStep <= kNearStartOfRange * step.range)) return false;
  const G4double range = step.range - trueStep;
  // What is left of the range was just looked up (the whole step's end).
  if (fLastEnergy.Matches(particle, couple, range)) return false;
  // Kept points lie on the grid, so a start that has one reads its tables.
  const TableSet* tables = UnscaledTables(particle, couple);
  if (tables == nullptr) return false;
  const EnergyPoint* start = StartPoint(step);
  if (start == nullptr) return false;
  const G4PhysicsVector& rangeTable = *(*tables)[TableIndex(G4EmTable::range)];
  std::size_t bin = start->bin;
  if (!rangeTable.GetLogLogInterpolation() || !(rangeTable[bin] > 0.)) return false;
  const G4PhysicsVector& inverse = *(*tables)[TableIndex(G4EmTable::inverseRange)];
  if (!(range > inverse.GetMinEnergy())) return false;
  const G4double logRange =
    rangeTable.LogValue(bin) +
    start->fraction * (rangeTable.LogValue(bin + 1) - rangeTable.LogValue(bin)) +
    G4EmLogExp::Log1pUpToSeriesLimit(-trueStep / step.range);
  while (bin > 0 && range < inverse.Energy(bin)) --bin;
  end.logEnergy = InverseLogEnergy(inverse, bin, logRange);
  end.energy = G4Exp(end.logEnergy);
  end.bin = bin;
  fInverseHint = bin;
  fLastEnergy.Store(particle, couple, range, end.energy);
  return true;
}

inline G4double G4EmMaterialTables::LambdaNearStart(const G4EmChargedParticle& particle,
                                                    std::size_t couple, const NearEnd& end) const
{
  // The read LambdaOf makes at a point kept for the energy (the same bin
  // and fraction), without keeping one: nothing else reads there.
  if (!(end.energy > kMinEnergy && end.energy < kMaxEnergy))
    return LambdaOf(particle, couple, end.energy);
  const std::size_t bin = GridBin(end.energy, end.bin);
  const G4double fraction = (end.logEnergy - fGrid->LogEnergy(bin)) * fGrid->InverseLogWidth(bin);
  return Table(couple, SpeciesIndex(particle.base), G4EmTable::transportMfp)
    .ValueAtFraction(bin, fraction, end.energy);
}

inline G4double G4EmMaterialTables::TransportMeanFreePathAndLog(
  const G4EmChargedParticle& particle, std::size_t couple, G4double kineticEnergy,
  G4double& logLambda) const
{
  const Scaling s = Scale(particle, couple, kineticEnergy);
  const G4double factor = s.massRatio * s.massRatio * s.chargeFactor;
  if (factor != 1. || particle.base == G4EmSpecies::alpha) {
    logLambda = std::numeric_limits<G4double>::quiet_NaN();
    return LambdaOf(particle, couple, kineticEnergy);
  }
  return Read(Table(couple, s.species, G4EmTable::transportMfp), s.energy, logLambda);
}

void G4EmMaterialTables::PrepareMscStep(const G4EmChargedParticle& particle, std::size_t couple,
                                        G4double kineticEnergy, G4double trueStep,
                                        MscStep& step) const
{
  PrepareMscStep(particle, couple, kineticEnergy, GetRange(particle, couple, kineticEnergy),
                 trueStep, step);
}

void G4EmMaterialTables::PrepareMscStep(const G4EmChargedParticle& particle, std::size_t couple,
                                        G4double kineticEnergy, G4double range,
                                        G4double trueStep, MscStep& step) const
{
  step.energy = kineticEnergy;
  step.range = range;
  step.trueLength = trueStep;
  G4double logStart = 0.;
  G4double logEnd = std::numeric_limits<G4double>::quiet_NaN();
  if (const TableSet* tables = UnscaledTables(particle, couple)) {
    // The same reads without the scaling by factors of one.
    const G4PhysicsVector& lambda1 = *(*tables)[TableIndex(G4EmTable::transportMfp)];
    step.lambdaStart = Read(lambda1, kineticEnergy, logStart);
    step.startPoint = fLastPoint;
    step.endEnergy =
      trueStep >= range ? 0. : EnergyOfRange(particle, couple, range - trueStep);
    step.lambdaEnd = step.endEnergy > 0. ? Read(lambda1, step.endEnergy, logEnd) : 0.;
    step.logLambdaRatio = logEnd - logStart;
    return;
  }
  step.lambdaStart = TransportMeanFreePathAndLog(particle, couple, kineticEnergy, logStart);
  step.endEnergy = trueStep >= range ? 0. : EnergyOfRange(particle, couple, range - trueStep);
  step.lambdaEnd = step.endEnergy > 0.
                     ? TransportMeanFreePathAndLog(particle, couple, step.endEnergy, logEnd)
                     : 0.;
  step.logLambdaRatio = logEnd - logStart;
}

G4double G4EmMaterialTables::TrueToGeomLength(const MscStep& step)
{
  return G4MscModel::TrueToGeomLength(step.trueLength, step.lambdaStart, step.lambdaEnd,
                                      step.logLambdaRatio);
}

G4double G4EmMaterialTables::TrueToGeomLength(const G4EmChargedParticle& particle,
                                              std::size_t couple, G4double kineticEnergy,
                                              G4double trueStep) const
{
  MscStep step;
  PrepareMscStep(particle, couple, kineticEnergy, trueStep, step);
  return TrueToGeomLength(step);
}

G4double G4EmMaterialTables::GeomToTrueLength(const G4EmChargedParticle& particle,
                                              std::size_t couple, G4double kineticEnergy,
                                              G4double geomStep) const
{
  MscStep step;
  const G4double range = GetRange(particle, couple, kineticEnergy);
  PrepareMscStep(particle, couple, kineticEnergy, range, range, step);
  ShortenMscStep(particle, couple, geomStep, step);
  return step.trueLength;
}

// Out of line: few steps laid out to the end of the range are ended early,
// and the usual shortened step, inline where the scattering calls it, stays
// short.
[[gnu::noinline]] void G4EmMaterialTables::ShortenToEndOfRange(const G4EmChargedParticle& particle,
                                                             std::size_t couple,
                                                             G4double geomStep,
                                                             MscStep& step) const
{
  const G4double longest = step.trueLength;
  // A step laid out to the end of the range took lambda1 as constant, far
  // from how it falls to the end: the true length for the shorter
  // geometrical one is the t at which TrueToGeomLength's curve, with
  // lambda1 falling linearly to its value at the energy t leaves, has
  // gone geomStep. That curve rises with t; its root is found by secant
  // steps kept inside a bracket, the first a Newton step with the slope
  // dz/dt = exp(-integral of ds / lambda1) of the constant-lambda1 start.
  constexpr G4double kRootTolerance = 1e-7;
  const G4double lambdaStart = step.lambdaStart;
  const G4double logStart = std::log(lambdaStart);
  auto excess = [&](G4double t) {
    step.trueLength = t;
    step.endEnergy = EndEnergy(particle, couple, step, t);
    G4double logEnd = std::numeric_limits<G4double>::quiet_NaN();
    step.lambdaEnd =
      step.endEnergy > 0.
        ? TransportMeanFreePathAndLog(particle, couple, step.endEnergy, logEnd)
        : 0.;
    return G4MscModel::TrueToGeomLength(t, lambdaStart, step.lambdaEnd, logEnd - logStart) -
           geomStep;
  };
  G4double low = geomStep;
  G4double high = longest;
  G4double t = std::clamp(G4MscModel::GeomToTrueLength(geomStep, lambdaStart, lambdaStart),
                          geomStep, longest);
  G4double f = excess(t);
  G4double next = t - f * std::exp(t / lambdaStart);
  G4bool topTried = false;
  for (int i = 0; i < 64; ++i) {
    if (f < 0.) low = t;
    else high = t;
    if (f == 0. || high - low <= kRootTolerance * high) break;
    if (!(next > low && next < high)) {
      // Aimed past the end of the range: the particle may not get that far
      // straight even by using all of it, which the end tells at once.
      if (next >= high && high == longest && !topTried) {
        next = (1. - kRootTolerance) * longest;
        topTried = true;
      } else {
        next = 0.5 * (low + high);
      }
    }
    if (std::abs(next - t) <= kRootTolerance * next) break;
    const G4double fNext = excess(next);
    const G4double slope = (fNext - f) / (next - t);
    t = next;
    f = fNext;
    next = slope > 0. ? t - f / slope : 0.5 * (low + high);
  }
  if (f < 0. && t >= (1. - kRootTolerance) * longest) {
    // Short of the geometrical length even at the end of the range: the
    // particle stops within the step, whose lambda1 is that of its start.
    step.trueLength = longest;
    step.endEnergy = 0.;
    step.lambdaEnd = 0.;
  }
}

// Out of line too: in a box few steps are ended early, and the scattering
// step that calls this on every step keeps to its usual path.
[[gnu::noinline, gnu::flatten]] void G4EmMaterialTables::ShortenMscStep(const G4EmChargedParticle& particle,
                                                        std::size_t couple, G4double geomStep,
                                                        MscStep& step) const
{
  const G4double longest = step.trueLength;
  if (geomStep >= longest) return;
  step.logLambdaRatio = std::numeric_limits<G4double>::quiet_NaN();
  if (step.endEnergy <= 0.) {
    ShortenToEndOfRange(particle, couple, geomStep, step);
    return;
  }
  // Otherwise the step was laid out along the curve z(t) of
  // TrueToGeomLength with lambda1 linear between its ends; the geometry
  // stopped it on that curve, at the t where z(t) = geomStep.
  step.trueLength =
    G4MscModel::TrueLengthAlongStep(geomStep, longest, step.lambdaStart, step.lambdaEnd);
  const G4bool heavy = particle.mass > 10. * CLHEP::electron_mass_c2;
  NearEnd end;
  if (EnergyNearStart(particle, couple, step, step.trueLength, end)) {
    // Electrons read lambda1 at the end where the end energy was found.
    step.endEnergy = end.energy;
    if (!heavy) {
      step.lambdaEnd = LambdaNearStart(particle, couple, end);
      return;
    }
  } else {
    step.endEnergy = step.trueLength >= step.range
                       ? 0.
                       : EnergyOfRange(particle, couple, step.range - step.trueLength);
  }
  if (step.endEnergy <= 0.) {
    step.lambdaEnd = 0.;
  } else if (heavy) {
    // Heavy particles scatter by a scattering power, which takes the end
    // energy; lambda1 only shaped the path length, linearly along the step.
    step.lambdaEnd =
      step.lambdaStart + (step.lambdaEnd - step.lambdaStart) * (step.trueLength / longest);
  } else {
    step.lambdaEnd = LambdaOf(particle, couple, step.endEnergy);
  }
}

void G4EmMaterialTables::SampleScattering(const G4EmChargedParticle& particle,
                                          std::size_t couple, G4double kineticEnergy,
                                          G4double trueStep, G4double geomStep,
                                          G4double safety, G4ThreeVector& direction,
                                          G4ThreeVector& displacement) const
{
  MscStep step;
  PrepareMscStep(particle, couple, kineticEnergy, trueStep, step);
  SampleScattering(particle, couple, step, geomStep, safety, direction, displacement);
}

void G4EmMaterialTables::SampleScattering(const G4EmChargedParticle& particle,
                                          std::size_t couple, const MscStep& step,
                                          G4double geomStep, G4double safety,
                                          G4ThreeVector& direction,
                                          G4ThreeVector& displacement,
                                          G4MscModel::HeavyPath* path) const
{
  const G4Material* material = fCouples[couple]->couple.material;
  const G4double charge = EffectiveCharge(particle, couple, step.energy);
  if (particle.mass > 10. * CLHEP::electron_mass_c2) {
    // A particle stopping within the step scatters as at half its energy
    // at the end (such steps are short).
    const G4double last = step.endEnergy > 0. ? step.endEnergy : 0.5 * step.energy;
    const G4double start = PBeta(step.energy, particle.mass);
    G4MscModel::HeavyPath alone;
    G4MscModel::HeavyPath& track = path != nullptr ? *path : alone;
    if (!(track.start.pBeta > 0.)) track.start = G4ScatteringPower::Start::Of(start);
    const G4double variance = G4ScatteringPower::VarianceOfStep(
      fCouples[couple]->inverseScatteringLength, start, PBeta(last, particle.mass), track.start,
      charge, step.trueLength);
    fMscModel.SampleGaussianScattering(std::sqrt(variance), step.trueLength, geomStep, safety,
                                       direction, displacement);
    return;
  }
  // The mean of 1/lambda1 over the step (trapezoid); a particle that stops
  // within it scatters as at its start, the end being singular.
  G4double lambda = step.lambdaStart;
  if (step.endEnergy > 0.) lambda = 2. / (1. / step.lambdaStart + 1. / step.lambdaEnd);
  // Only a mixed step's hard collisions take the limit: a step of a good
  // part of lambda1 (about half of all electron steps) makes one Wentzel
  // deflection without it.
  G4double electronLimit = 1.;
  G4MscModel::MixedIntegrals integrals;
  const G4MscModel::MixedIntegrals* tabulated = nullptr;
  if (G4MscModel::IsMixedStep(step.trueLength, lambda)) {
    electronLimit =
      G4MscModel::ElectronScatteringLimit(step.energy, fCouples[couple]->couple.electronCut,
                                          particle.base == G4EmSpecies::positron);
    // At the step's start energy, still a kept point (its lambda1 and range
    // were read there); worked out if it is not.
    const EnergyPoint* point = StartPoint(step);
    if (point != nullptr &&
        ReadMixedIntegrals(particle, couple, point->bin, point->fraction, integrals))
      tabulated = &integrals;
  }
  // The charge's sign tells the scattering a positron from an electron.
  fMscModel.SampleScattering(step.energy, particle.mass, particle.charge < 0. ? -charge : charge,
                             step.trueLength, geomStep, lambda, material, safety, direction,
                             displacement, electronLimit, tabulated);
}

G4double G4EmMaterialTables::SampleFluctuations(const G4EmChargedParticle& particle,
                                                std::size_t couple, G4double kineticEnergy,
                                                G4double meanLoss, G4double stepLength) const
{
  const CoupleData& data = *fCouples[couple];
  return G4UniversalFluctuation::SampleFluctuations(
    data.couple.material, particle.mass, EffectiveCharge(particle, couple, kineticEnergy),
    kineticEnergy, meanLoss, stepLength, data.couple.electronCut);
}

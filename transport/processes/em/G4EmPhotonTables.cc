/*
 * Tabulates the photon cross sections of each couple, packs them into records by energy bin for
 * quick reading, and samples interactions. BuildPhotonTables sums the per-atom values that
 * AtomData keeps by element into one table and one element selector per process, then calls
 * PackPhotonBins. ReadPhotonPoint evaluates the four cross sections at one energy and leaves them
 * in fPhotonPoint, while SamplePhoton picks the struck element and hands over to the model of the
 * process. Three tables share the common grid; the photoelectric one has extra points at the edges
 * and so takes its own path.
 */
#include "G4EmPhotonTables.hh"

#include <algorithm>
#include <cmath>
#include <vector>

#include "G4Exception.hh"
#include "G4Material.hh"
#include "G4PhotonAtomicData.hh"
#include "G4PhysicsFreeVector.hh"

G4EmPhotonTables::G4EmPhotonTables() = default;
G4EmPhotonTables::~G4EmPhotonTables() = default;

std::size_t G4EmPhotonTables::NotAPhotonProcess(G4EmProcessSubType process)
{
  G4ExceptionDescription ed;
  ed << "Subtype " << static_cast<int>(process) << " is not a photon process.";
  G4Exception("G4EmMaterialTables::PhotonIndex", "em0010", FatalException, ed);
  return 0;
}

// Computes an element's data on first request and keeps it, so materials that share an element
// share the work, and the three models are prepared along with it. BuildPhotonTables holds
// pointers to several entries at once, so fAtoms must not move its entries when another is added.
const G4EmPhotonTables::PerAtomPhoton& G4EmPhotonTables::AtomData(G4int Z)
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

void G4EmPhotonTables::BuildPhotonTables(CoupleData& data)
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
        // The per-atom vectors and this table all come from NewLogVector, so index i is the same
        // energy in each and nothing is interpolated.
        const G4double partial = atoms[j] * v[i];
        // The selector gets the very partials that make up the sum, so the element drawn later
        // follows its share of this cross section.
        selector->SetPartial(i, j, partial);
        sum += partial;
      }
      table->PutValue(i, sum);
    }
    selector->Normalise();
    // The move passes on ownership only: the table object from which the selector was made stays
    // at its address.
    data.photon[p] = std::move(table);
    data.photonSelector[p] = std::move(selector);
  }

  // Photoelectric: the common grid plus both sides of every edge, so that
  // interpolation never smears an edge over a bin.
  std::vector<G4double> energies;
  const auto grid = NewLogVector();
  for (std::size_t i = 0; i < grid->GetVectorLength(); ++i) energies.push_back(grid->Energy(i));
  for (G4int z : data.elementZ) {
    // This must follow the AtomData calls above, which prepare each element in the photoelectric
    // model.
    for (G4double edge : fPhotoElectricModel.GetEdges(z)) {
      const G4double jump = G4PhotonAtomicData::PhotoElectricJump(z, edge);
      // A point down there would start the photoelectric table below the range of the others.
      if (jump <= kMinEnergy) continue;
      // The gap of 2e-9 is wider than the 1e-9 within which points are merged below, so both sides
      // of the edge survive. At 7 keV the pair lies 14 micro-eV apart, against a tolerance of 7.
      energies.push_back(jump * (1. - 2e-9));
      energies.push_back(jump);
    }
  }
  std::sort(energies.begin(), energies.end());
  std::vector<G4double> unique;
  for (G4double e : energies) {
    // On sorted input, comparing with the last point kept is enough. Near-duplicates, such as an
    // edge that two entries share, collapse into the lowest, so no bin is left with a width of
    // zero.
    if (unique.empty() || e > unique.back() * (1. + 1e-9)) unique.push_back(e);
  }
  auto photo = std::make_unique<G4PhysicsFreeVector>(unique.size(), true);
  // The energies go in first, with zero values, because the selector is made from the table before
  // the sums are known.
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
    // Finds the last photoelectric point at or below the grid point, where the search in
    // PhotoElectric starts. With points at 100, 105 and 110 and a grid energy of 105, upper_bound
    // gives index 2 and the bin is 1.
    const auto it = std::upper_bound(unique.begin(), unique.end(), fGrid->Energy(b));
    const auto i = static_cast<std::size_t>(it - unique.begin());
    data.photoBinOfGrid[b] = i == 0 ? 0 : i - 1;
  }
  data.photon[0] = std::move(photo);
  data.photonSelector[0] = std::move(selector);
  // Comes last, as it reads all four finished tables out of data.
  PackPhotonBins(data);
}

void G4EmPhotonTables::PackPhotonBins(CoupleData& data) const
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
      // Bit i stands for photon[i + 1], and a set bit keeps ReadPhotonPoint off the packed
      // logarithms, which mean nothing for a zero entry. A conversion bin with zeros at both ends
      // sets bit 2 in both masks, making each 4; the bin where conversion sets in has one zero end
      // and sets it in tableReads alone.
      if (!logLog(table, bin)) packed.tableReads |= 1u << i;
      if (table[bin] == 0. && table[bin + 1] == 0.) packed.zeros |= 1u << i;
    }
  }
  const G4PhysicsVector& photo = *data.photon[0];
  const std::size_t n = photo.GetVectorLength();
  data.photoBins.clear();
  // An empty window: until the bounds are set at the end, PhotoElectric sends every energy to the
  // table itself.
  data.photoBinsFrom = kInfinity;
  data.photoBinsTo = 0.;
  if (n < 2 || data.photoBinOfGrid.empty()) return;
  for (std::size_t bin = 0; bin + 1 < n; ++bin) {
    data.photoBins.push_back({photo.Energy(bin + 1), photo.LogEnergy(bin),
                              photo.InverseLogWidth(bin), photo.LogValue(bin), rise(photo, bin),
                              !logLog(photo, bin)});
  }
  // The packed bins serve only energies inside both this table and the shared grid, since the
  // search for a bin starts from a grid point.
  data.photoBinsFrom = std::max(photo.GetMinEnergy(), kMinEnergy);
  data.photoBinsTo = std::min(photo.GetMaxEnergy(), kMaxEnergy);
}

void G4EmPhotonTables::ReadPhotonPoint(std::size_t couple, G4double energy) const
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
      // With a logValue of 2, a logRise of -0.4 and a fraction of 0.25, a log-log bin gives
      // exp(1.9).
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
  // The key is written after the four values, so it names this couple and energy only once they
  // are in place.
  fPhotonPoint.couple = couple;
  fPhotonPoint.energy = energy;
}

G4double G4EmPhotonTables::PhotoElectric(const CoupleData& data, G4double energy) const
{
  // The comparisons are negated so that an energy that is not a number also goes to the table and
  // never reaches the search.
  if (!(energy > data.photoBinsFrom) || !(energy < data.photoBinsTo))
    return data.photon[0]->Value(energy);
  const EnergyPoint& point = PointOf(energy);
  // From the grid point below, past the edges that lie below the energy.
  std::size_t bin = data.photoBinOfGrid[point.bin];
  // Bounds the walk to the last bin. If a grid point at 7 keV is followed by an edge pair at 7.1,
  // an energy of 7.3 passes two bins, the one up to the edge and the narrow one across it. An
  // energy equal to the edge also moves on, and so reads the value above the jump.
  const std::size_t last = data.photoBins.size() - 1;
  while (bin < last && energy >= data.photoBins[bin].upperEnergy) ++bin;
  const CoupleData::PhotoElectricBin& packed = data.photoBins[bin];
  if (packed.tableReads) return data.photon[0]->ValueInBin(bin, energy, point.logEnergy);
  // The fraction in point belongs to the whole grid bin, which an edge may split, so it is worked
  // out anew for this narrower bin.
  const G4double t = (point.logEnergy - packed.logEnergy) * packed.inverseLogWidth;
  return G4Exp(packed.logValue + t * packed.logRise);
}

G4double G4EmPhotonTables::GetPhotonTotalCrossSection(std::size_t couple, G4double energy) const
{
  const CoupleData& data = *fCouples[couple];
  G4double sum = 0.;
  sum += PhotoElectric(data, energy);
  for (std::size_t i = 1; i < data.photon.size(); ++i) sum += Read(*data.photon[i], energy);
  return sum;
}

const G4PhysicsVector* G4EmPhotonTables::GetPhotonTable(G4EmProcessSubType process,
                                                          std::size_t couple) const
{
  // The couple's data keeps ownership, so the pointer is good only until the next Build.
  return fCouples[couple]->photon[PhotonIndex(process)].get();
}

void G4EmPhotonTables::SamplePhoton(G4EmProcessSubType process, std::size_t couple,
                                      G4double energy, const G4ThreeVector& direction,
                                      G4EmFinalState& result) const
{
  const CoupleData& data = *fCouples[couple];
  const std::size_t index = PhotonIndex(process);
  // The tables other than the photoelectric one lie on the shared grid,
  // where the step has placed this energy already.
  const G4EmElementSelector& selector = *data.photonSelector[index];
  // A grid bin number fits only the selectors made on the shared grid. The photoelectric selector
  // counts the edge points too, so for index 0 it has to find the bin from the energy.
  const std::size_t element = index != 0 && energy > kMinEnergy && energy < kMaxEnergy
                                ? selector.SelectIndex(energy, PointOf(energy).bin)
                                : selector.SelectIndex(energy);
  // The selector numbers elements in the order of elementZ, as they were filled in
  // BuildPhotonTables.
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

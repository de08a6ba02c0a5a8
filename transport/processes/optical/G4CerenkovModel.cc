/*
 * Computes the Cerenkov yield and samples photons from a material's refractive index. Every public
 * calculation starts with Lookup, which keeps a per-material entry with the index's range and two
 * sums over its segments. Integral turns an entry and a speed into the radiating part of the
 * spectrum, which MeanNumberOfPhotons scales to photons per unit length. GeneratePhotons samples
 * point, speed, energy and direction for each photon.
 */
#include "G4CerenkovModel.hh"

#include <algorithm>
#include <cmath>

#include "G4DynamicParticle.hh"
#include "G4Material.hh"
#include "G4MaterialPropertiesTable.hh"
#include "G4MaterialPropertyVector.hh"
#include "G4OpticalPhoton.hh"
#include "G4PhysicalConstants.hh"
#include "Randomize.hh"

namespace
{
// Known keys sit at the same place in every table; find it once.
G4int RindexIndex()
{
  static const G4int index = G4MaterialPropertiesTable().GetPropertyIndex("RINDEX");
  return index;
}

// Photons per unit length and unit photon energy for unit charge.
constexpr G4double kFrankTamm = fine_structure_const / hbarc;
// A sampled energy is tried this often before the photon is given up.
constexpr G4int kMaxTries = 1000;
}  // namespace

const G4CerenkovModel::Entry& G4CerenkovModel::Lookup(const G4Material& material)
{
  const size_t index = material.GetIndex();
  // Growing to the full material count avoids repeated resizing. A resize moves the entries, so a
  // reference from an earlier call must not be kept across another Lookup.
  if (index >= fEntries.size())
    fEntries.resize(std::max(index + 1, G4Material::GetNumberOfMaterials()));
  Entry& entry = fEntries[index];
  const G4MaterialPropertiesTable* table = material.GetMaterialPropertiesTable();
  const G4MaterialPropertyVector* rindex =
    table != nullptr ? table->GetProperty(RindexIndex()) : nullptr;
  const size_t length = rindex != nullptr ? rindex->GetVectorLength() : 0;
  // The entry is reused while table, vector and vector length are unchanged; a change in one of
  // them rebuilds it. A material without an index is cached as well, with length 0.
  if (entry.table == table && entry.rindex == rindex && entry.length == length) return entry;

  entry = Entry();
  entry.table = table;
  entry.rindex = rindex;
  entry.length = length;
  // At least two points are needed to span an energy range; shorter vectors keep the defaults and
  // give no light.
  if (length >= 2) {
    entry.eMin = rindex->GetMinEnergy();
    entry.eMax = rindex->GetMaxEnergy();
    entry.nMin = rindex->GetMinValue();
    entry.nMax = rindex->GetMaxValue();
    for (size_t i = 0; i + 1 < length; ++i) {
      const G4double width = rindex->Energy(i + 1) - rindex->Energy(i);
      entry.widthSum += width;
      // For an index linear in energy, the integral of 1/n^2 over a segment is exactly its width
      // divided by the product of the end values.
      entry.inverseN2Sum += width / ((*rindex)[i] * (*rindex)[i + 1]);
    }
  }
  return entry;
}

G4double G4CerenkovModel::Integral(const Entry& entry, G4double beta)
{
  // No light arises unless the particle beats the speed of light at the highest index. The test on
  // beta also guards the divisions below.
  if (entry.length < 2 || beta <= 0. || entry.nMax * beta <= 1.) return 0.;
  const G4double inverseBeta2 = 1. / (beta * beta);
  // When the whole spectrum radiates, the cached sums give the result without a loop.
  if (entry.nMin * beta > 1.) return entry.widthSum - entry.inverseN2Sum * inverseBeta2;

  // Only part of the spectrum radiates: integrate segment by segment over
  // the energies where n > 1 / beta.
  const G4double threshold = 1. / beta;
  const G4MaterialPropertyVector& rindex = *entry.rindex;
  G4double sum = 0.;
  for (size_t i = 0; i + 1 < entry.length; ++i) {
    G4double a = rindex.Energy(i);
    G4double b = rindex.Energy(i + 1);
    G4double na = rindex[i];
    G4double nb = rindex[i + 1];
    if (na <= threshold && nb <= threshold) continue;
    if (na <= threshold || nb <= threshold) {
      // Linear interpolation finds where the index meets the threshold. For n from 1.3 to 1.5 over
      // 2 to 4 eV and a threshold of 1.4, the crossing is at 3 eV and the segment adds 1 * (1 -
      // 1.96 / 2.1), about 0.067 eV.
      const G4double crossing = a + (threshold - na) / (nb - na) * (b - a);
      if (na <= threshold) {
        a = crossing;
        na = threshold;
      }
      else {
        b = crossing;
        nb = threshold;
      }
    }
    sum += (b - a) * (1. - inverseBeta2 / (na * nb));
  }
  return sum;
}

G4double G4CerenkovModel::MeanNumberOfPhotons(const G4Material& material, G4double charge,
                                              G4double beta)
{
  const Entry& entry = Lookup(material);
  return kFrankTamm * charge * charge * Integral(entry, beta);
}

G4double G4CerenkovModel::ThresholdBeta(const G4Material& material)
{
  const Entry& entry = Lookup(material);
  // A highest index of 1.5 gives 0.667; a result of 1 means that no massive particle can radiate.
  return entry.length >= 2 && entry.nMax > 1. ? 1. / entry.nMax : 1.;
}

G4int G4CerenkovModel::GeneratePhotons(G4int n, const G4Material& material, G4double beta1,
                                       G4double beta2, const G4ThreeVector& direction,
                                       std::vector<G4OpticalSecondary>& out)
{
  const Entry& entry = Lookup(material);
  if (n <= 0 || entry.length < 2) return 0;
  const G4MaterialPropertyVector& rindex = *entry.rindex;
  const G4ParticleDefinition* photon = G4OpticalPhoton::OpticalPhoton();
  G4int made = 0;
  for (G4int k = 0; k < n; ++k) {
    const G4double fraction = G4UniformRand();
    // The speed is taken as changing linearly along the step.
    const G4double beta = beta1 + fraction * (beta2 - beta1);
    // The particle may have dropped below threshold by this point, so fewer than n photons can
    // result.
    if (entry.nMax * beta <= 1.) continue;
    // Energy by rejection from the flat envelope 1 - 1/(n_max beta)^2.
    const G4double envelope = 1. - 1. / (entry.nMax * entry.nMax * beta * beta);
    G4double energy = 0.;
    G4double index = 0.;
    G4bool accepted = false;
    size_t bin = 0;
    // The bound keeps a very narrow radiating range from looping without end; a photon that finds
    // no energy is skipped.
    for (G4int attempt = 0; attempt < kMaxTries && !accepted; ++attempt) {
      energy = entry.eMin + G4UniformRand() * (entry.eMax - entry.eMin);
      index = rindex.Value(energy, bin);
      const G4double weight = 1. - 1. / (index * index * beta * beta);
      // The weight is positive only where the index times beta exceeds 1, and it cannot exceed the
      // envelope, which uses the highest index.
      accepted = weight > 0. && G4UniformRand() * envelope <= weight;
    }
    if (!accepted) continue;

    // The accepted weight guarantees a cosine below 1. With n = 1.5 and beta = 0.8 it is 0.833,
    // and the sine is 0.553.
    const G4double cost = 1. / (index * beta);
    const G4double sint = std::sqrt(std::max(0., (1. - cost) * (1. + cost)));
    const G4double phi = twopi * G4UniformRand();
    const G4double sinp = std::sin(phi);
    const G4double cosp = std::cos(phi);
    G4ThreeVector photonDirection(sint * cosp, sint * sinp, cost);
    // In the plane of the particle and the photon, at right angles to the photon.
    G4ThreeVector polarization(cost * cosp, cost * sinp, -sint);
    // Both vectors were built about the z axis and are turned together, which keeps them at right
    // angles. The direction must be a unit vector.
    photonDirection.rotateUz(direction);
    polarization.rotateUz(direction);

    auto* particle = new G4DynamicParticle(photon, photonDirection, energy);
    particle->SetPolarization(polarization);
    // The caller takes over the particle and uses the fraction to place it along the step.
    out.push_back({particle, fraction, 0.});
    ++made;
  }
  return made;
}

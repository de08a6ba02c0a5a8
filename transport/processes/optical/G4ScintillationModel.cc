/*
 * Turns an energy deposit into optical photons in two steps: a count drawn around yield times
 * deposit, then an energy, direction, polarisation and delay for each photon of that count. Public
 * calls go through Lookup, which keeps one entry per material index, integrates the spectra when
 * they change and reads the constants afresh. Even the plain queries can therefore modify the
 * model's shared entries.
 */
#include "G4ScintillationModel.hh"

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
// The keys' places in every table, found once.
struct Keys
{
  Keys()
  {
    const G4MaterialPropertiesTable probe;
    const char* digits[3] = {"1", "2", "3"};
    for (size_t k = 0; k < 3; ++k) {
      component[k] = probe.GetPropertyIndex(G4String("SCINTILLATIONCOMPONENT") + digits[k]);
      yield[k] = probe.GetConstPropertyIndex(G4String("SCINTILLATIONYIELD") + digits[k]);
      decay[k] = probe.GetConstPropertyIndex(G4String("SCINTILLATIONTIMECONSTANT") + digits[k]);
      rise[k] = probe.GetConstPropertyIndex(G4String("SCINTILLATIONRISETIME") + digits[k]);
    }
    totalYield = probe.GetConstPropertyIndex("SCINTILLATIONYIELD");
    resolution = probe.GetConstPropertyIndex("RESOLUTIONSCALE");
  }
  G4int component[3];
  G4int yield[3];
  G4int decay[3];
  G4int rise[3];
  G4int totalYield;
  G4int resolution;
};

const Keys& TheKeys()
{
  // Built on the first call and then shared; the language runs this initialisation once even with
  // several threads.
  static const Keys keys;
  return keys;
}

G4double ConstOr(const G4MaterialPropertiesTable& table, G4int index, G4double fallback)
{
  return table.ConstPropertyExists(index) ? table.GetConstProperty(index) : fallback;
}

G4ThreeVector IsotropicDirection()
{
  // Equal steps in the cosine cover equal solid angles, so the cosine is drawn uniformly, not the
  // angle: a draw of 0.75 gives cost 0.5 and sint 0.866.
  const G4double cost = 2. * G4UniformRand() - 1.;
  const G4double sint = std::sqrt(std::max(0., 1. - cost * cost));
  const G4double phi = twopi * G4UniformRand();
  return {sint * std::cos(phi), sint * std::sin(phi), cost};
}

// Above this mean the photon count is drawn from a Gaussian.
constexpr G4double kGaussianAbove = 10.;
}  // namespace

// The reference points into fEntries, which a later call for another material may resize, so
// finish with it before calling Lookup again.
G4ScintillationModel::Entry& G4ScintillationModel::Lookup(const G4Material& material)
{
  const Keys& keys = TheKeys();
  const size_t index = material.GetIndex();
  if (index >= fEntries.size())
    fEntries.resize(std::max(index + 1, G4Material::GetNumberOfMaterials()));
  Entry& entry = fEntries[index];
  const G4MaterialPropertiesTable* table = material.GetMaterialPropertiesTable();

  std::array<const G4MaterialPropertyVector*, 3> spectra{};
  std::array<size_t, 3> lengths{};
  if (table != nullptr) {
    for (size_t k = 0; k < 3; ++k) {
      spectra[k] = table->GetProperty(keys.component[k]);
      lengths[k] = spectra[k] != nullptr ? spectra[k]->GetVectorLength() : 0;
    }
  }
  // Spectra are integrated again only when the table, a spectrum pointer or a number of points
  // differs from what was kept. Resetting the entry also drops the components of a table that is
  // gone.
  if (entry.table != table || entry.spectra != spectra || entry.lengths != lengths) {
    entry = Entry();
    entry.table = table;
    entry.spectra = spectra;
    entry.lengths = lengths;
    for (size_t k = 0; k < 3; ++k) {
      if (spectra[k] == nullptr || lengths[k] == 0) continue;
      Component component;
      component.spectrum = spectra[k];
      const G4MaterialPropertyVector& s = *spectra[k];
      component.cumulative.assign(lengths[k], 0.);
      for (size_t i = 1; i < lengths[k]; ++i) {
        // Trapezoid rule with negative values taken as zero, as SampleEnergy also takes them:
        // values 1, 3, 1 at energies 0, 1, 2 give integrals 0, 2, 4.
        component.cumulative[i] = component.cumulative[i - 1] +
                                  0.5 * (std::max(0., s[i - 1]) + std::max(0., s[i])) *
                                    (s.Energy(i) - s.Energy(i - 1));
      }
      // A single point, or a spectrum of zeros, is a line at its first energy.
      entry.components.push_back(std::move(component));
    }
  }

  // Constants are cheap to read and may be changed in place: read them anew.
  entry.active = false;
  if (table == nullptr || entry.components.empty() || !table->ConstPropertyExists(keys.totalYield))
    return entry;
  entry.yield = table->GetConstProperty(keys.totalYield);
  entry.resolutionScale = ConstOr(*table, keys.resolution, 1.);
  G4double total = 0.;
  size_t slot = 0;
  for (size_t k = 0; k < 3; ++k) {
    // This skip test must match the one that built the components, or slot would pair a spectrum
    // with another component's constants.
    if (spectra[k] == nullptr || lengths[k] == 0) continue;
    Component& component = entry.components[slot++];
    total += std::max(0., ConstOr(*table, keys.yield[k], 1.));
    // A running sum, divided by the total below: yields 3 and 1 give 3 and 4, then shares 0.75 and
    // 1.
    component.share = total;
    component.decayTime = std::max(0., ConstOr(*table, keys.decay[k], 0.));
    component.riseTime = std::max(0., ConstOr(*table, keys.rise[k], 0.));
  }
  if (total > 0.) {
    for (Component& component : entry.components) component.share /= total;
  }
  entry.active = entry.yield > 0. && total > 0.;
  return entry;
}

G4bool G4ScintillationModel::Scintillates(const G4Material& material)
{
  return Lookup(material).active;
}

G4double G4ScintillationModel::MeanNumberOfPhotons(const G4Material& material,
                                                   G4double energyDeposit)
{
  const Entry& entry = Lookup(material);
  if (!entry.active || energyDeposit <= 0.) return 0.;
  return entry.yield * energyDeposit;
}

G4long G4ScintillationModel::SampleNumberOfPhotons(const G4Material& material,
                                                   G4double energyDeposit)
{
  const Entry& entry = Lookup(material);
  if (!entry.active || energyDeposit <= 0.) return 0;
  const G4double mean = entry.yield * energyDeposit;
  CLHEP::HepRandomEngine* engine = G4Random::getTheEngine();
  if (mean <= kGaussianAbove) return CLHEP::RandPoisson::shoot(engine, mean);
  // The resolution scale widens only this branch. A mean of 20 with scale 1 gives a sigma of about
  // 4.47; a wide Gaussian can fall below zero, hence the cut at 0.
  const G4double sigma = entry.resolutionScale * std::sqrt(mean);
  const G4double drawn = CLHEP::RandGauss::shoot(engine, mean, sigma);
  return drawn > 0. ? static_cast<G4long>(std::lround(drawn)) : 0;
}

G4double G4ScintillationModel::SampleEnergy(const Component& component)
{
  const G4MaterialPropertyVector& s = *component.spectrum;
  const std::vector<G4double>& c = component.cumulative;
  const G4double total = c.back();
  // A positive total needs at least two points, so the reads at i + 1 below stay in range.
  if (!(total > 0.)) return s.Energy(0);
  const G4double target = G4UniformRand() * total;
  // Finds the first point whose integral exceeds the target; the bin starts one point earlier.
  // Integrals 0, 2, 6 and target 3 give upper 2, i 1 and area 1.
  const size_t upper =
    std::min<size_t>(static_cast<size_t>(std::upper_bound(c.begin(), c.end(), target) - c.begin()),
                     c.size() - 1);
  const size_t i = upper == 0 ? 0 : upper - 1;
  const G4double e0 = s.Energy(i);
  const G4double width = s.Energy(i + 1) - e0;
  const G4double y0 = std::max(0., s[i]);
  const G4double y1 = std::max(0., s[i + 1]);
  const G4double area = target - c[i];
  // Inside the bin the density is linear: solve y0 x + (y1 - y0) x^2 / (2 w) = area.
  const G4double slope = (y1 - y0) / width;
  G4double x;
  if (std::abs(slope) * width < 1e-12 * std::max(y0, y1)) {
    x = y0 > 0. ? area / y0 : 0.5 * width;
  }
  else {
    const G4double discriminant = std::max(0., y0 * y0 + 2. * slope * area);
    // This form of the root avoids dividing by a small slope. With y0 0, y1 2, width 1 and area
    // 0.25, the slope is 2, the discriminant 1 and x 0.5.
    x = 2. * area / (y0 + std::sqrt(discriminant));
  }
  return e0 + std::clamp(x, 0., width);
}

G4double G4ScintillationModel::SampleDelay(const Component& component)
{
  G4double delay = 0.;
  if (component.decayTime > 0.) delay -= component.decayTime * std::log(1. - G4UniformRand());
  if (component.riseTime > 0.) delay -= component.riseTime * std::log(1. - G4UniformRand());
  return delay;
}

G4int G4ScintillationModel::GeneratePhotons(G4long n, const G4Material& material,
                                            std::vector<G4OpticalSecondary>& out)
{
  const Entry& entry = Lookup(material);
  if (!entry.active || n <= 0) return 0;
  const G4ParticleDefinition* photon = G4OpticalPhoton::OpticalPhoton();
  G4int made = 0;
  for (G4long k = 0; k < n; ++k) {
    const G4double pick = G4UniformRand();
    const Component* component = &entry.components.back();
    for (const Component& c : entry.components) {
      // Shares are cumulative, so the first one above the pick wins: with 0.75 and 1, a pick of
      // 0.8 takes the second. A component of zero yield adds no range and is not picked.
      if (pick < c.share) {
        component = &c;
        break;
      }
    }
    const G4ThreeVector direction = IsotropicDirection();
    // Any direction at right angles to the photon's.
    const G4ThreeVector across = direction.orthogonal().unit();
    const G4double phi = twopi * G4UniformRand();
    const G4ThreeVector polarization =
      std::cos(phi) * across + std::sin(phi) * direction.cross(across);
    // The pointer is handed to the caller through out; nothing here deletes it.
    auto* particle = new G4DynamicParticle(photon, direction, SampleEnergy(*component));
    particle->SetPolarization(polarization);
    out.push_back({particle, G4UniformRand(), SampleDelay(*component)});
    ++made;
  }
  return made;
}

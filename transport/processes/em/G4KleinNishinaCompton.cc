#include "G4KleinNishinaCompton.hh"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "G4PhotonAtomicData.hh"
#include "G4PhysicalConstants.hh"
#include "G4PhysicsLogVector.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
// Momentum-transfer grid of the scattering function, in inverse angstrom.
constexpr G4double kXMin = 1e-3;
constexpr G4double kXMax = 1e3;
constexpr std::size_t kXBins = 240;
}  // namespace

G4KleinNishinaCompton::G4KleinNishinaCompton()
  : fInvHc(1. / G4PhotonAtomicData::HcInMeVAngstrom()),
    fLog2XMin(std::log2(kXMin)),
    fBinsPerLog2(kXBins / (std::log2(kXMax) - std::log2(kXMin)))
{
}

G4KleinNishinaCompton::~G4KleinNishinaCompton() = default;

G4double G4KleinNishinaCompton::CrossSectionPerElectron(G4double energy)
{
  const G4double k = energy / CLHEP::electron_mass_c2;
  const G4double re2 = CLHEP::classic_electr_radius * CLHEP::classic_electr_radius;
  if (k < 1e-3) {
    // Thomson limit with its first corrections; the closed form cancels badly.
    return 8. * CLHEP::pi / 3. * re2 * (1. - 2. * k + 5.2 * k * k);
  }
  const G4double a = 1. + 2. * k;
  const G4double logA = std::log(a);
  const G4double term = (1. + k) / (k * k) * (2. * (1. + k) / a - logA / k) + logA / (2. * k) -
                        (1. + 3. * k) / (a * a);
  return CLHEP::twopi * re2 * term;
}

void G4KleinNishinaCompton::PrepareElement(G4int Z)
{
  if (Z < 1 || Z > kZLimit || fScattering[static_cast<std::size_t>(Z)]) return;
  auto vector = std::make_unique<G4PhysicsLogVector>(kXMin, kXMax, kXBins, true);
  for (std::size_t i = 0; i < vector->GetVectorLength(); ++i) {
    const G4double s = G4PhotonAtomicData::ScatteringFunction(Z, vector->Energy(i)) / Z;
    vector->PutValue(i, std::min(1., std::max(s, 0.)));
  }
  // The first point of the run of exact ones that closes the table; the
  // ratio is skipped only a point beyond it, so that no bin search can land
  // in the bin below the run.
  std::size_t first = vector->GetVectorLength();
  while (first > 0 && (*vector)[first - 1] == 1.) --first;
  fUnitAbove[static_cast<std::size_t>(Z)] =
    first + 1 < vector->GetVectorLength() ? vector->Energy(first + 1) : kXMax;
  fScattering[static_cast<std::size_t>(Z)] = std::move(vector);
}

G4double G4KleinNishinaCompton::ScatteringFunctionRatio(G4int Z, G4double x) const
{
  if (Z < 1 || Z > kZLimit) return 1.;
  const G4PhysicsVector* table = fScattering[static_cast<std::size_t>(Z)].get();
  if (table == nullptr || x >= fUnitAbove[static_cast<std::size_t>(Z)]) return 1.;
  if (x <= kXMin) return table->GetMinValue() * (x / kXMin) * (x / kXMin);
  return table->Value(x);
}

G4bool G4KleinNishinaCompton::PassesScatteringFunction(G4int Z, G4double x, G4double g,
                                                      G4double u) const
{
  if (Z < 1 || Z > kZLimit) return g > u;
  const G4PhysicsVector* table = fScattering[static_cast<std::size_t>(Z)].get();
  if (table == nullptr || x >= fUnitAbove[static_cast<std::size_t>(Z)] || x <= kXMin)
    return g * ScatteringFunctionRatio(Z, x) > u;
  // x's bin as the table's search settles it, Energy(bin) <= x <
  // Energy(bin + 1), from a guess by x's binary exponent and mantissa read
  // as log2 x (at most 0.09 below it: about a bin).
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const G4double log2x = static_cast<G4double>(bits) * 0x1p-52 - 1023.;
  const std::size_t last = table->GetVectorLength() - 2;
  const G4double guess = (log2x - fLog2XMin) * fBinsPerLog2;
  std::size_t bin = std::min(static_cast<std::size_t>(std::max(guess, 0.)), last);
  while (bin > 0 && x < table->Energy(bin)) --bin;
  while (bin < last && x >= table->Energy(bin + 1)) ++bin;
  const G4double y0 = (*table)[bin];
  const G4double y1 = (*table)[bin + 1];
  // The interpolation stays between the two within rounding, far inside
  // these margins.
  constexpr G4double kMargin = 1e-9;
  if (g * std::min(y0, y1) * (1. - kMargin) > u) return true;
  if (g * std::max(y0, y1) * (1. + kMargin) <= u) return false;
  return g * table->Value(x) > u;
}

void G4KleinNishinaCompton::SampleSecondaries(G4double energy, const G4ThreeVector& direction,
                                              G4int Z, G4EmFinalState& result) const
{
  result.Reset(energy, direction);
  const G4double k = energy / CLHEP::electron_mass_c2;
  const G4double eps0 = 1. / (1. + 2. * k);
  const G4double eps0sq = eps0 * eps0;
  const G4double alpha1 = -std::log(eps0);
  const G4double alpha2 = alpha1 + 0.5 * (1. - eps0sq);

  G4double eps = 1.;
  G4double oneMinusCos = 0.;
  G4double sin2 = 0.;
  for (;;) {
    G4double epssq;
    if (alpha1 > alpha2 * G4UniformRand()) {
      eps = std::exp(-alpha1 * G4UniformRand());
      epssq = eps * eps;
    } else {
      epssq = eps0sq + (1. - eps0sq) * G4UniformRand();
      eps = std::sqrt(epssq);
    }
    oneMinusCos = (1. - eps) / (eps * k);
    sin2 = oneMinusCos * (2. - oneMinusCos);
    const G4double g = 1. - eps * sin2 / (1. + epssq);
    const G4double u = G4UniformRand();
    // The scattering function is at most one: what Klein-Nishina alone
    // rejects is rejected without it, with the same draw.
    if (!(g > u)) continue;
    const G4double x = energy * fInvHc * std::sqrt(0.5 * oneMinusCos);
    if (PassesScatteringFunction(Z, x, g, u)) break;
  }

  const G4double cosTheta = 1. - oneMinusCos;
  const G4double sinTheta = std::sqrt(std::max(0., sin2));
  // A uniform azimuth's cosine and sine without the library's sincos: twice
  // the angle of a point uniform in the unit disc (von Neumann), about 2.5
  // uniforms and a division instead.
  G4double a;
  G4double b;
  G4double r2;
  do {
    a = 2. * G4UniformRand() - 1.;
    b = 2. * G4UniformRand() - 1.;
    r2 = a * a + b * b;
  } while (r2 > 1. || r2 < 1e-30);
  const G4double inverse = 1. / r2;
  G4ThreeVector photonDir(sinTheta * (a * a - b * b) * inverse, sinTheta * 2. * a * b * inverse,
                          cosTheta);
  photonDir.rotateUz(direction);

  const G4double scatteredEnergy = eps * energy;
  const G4double electronEnergy = energy - scatteredEnergy;
  result.kineticEnergy = scatteredEnergy;
  result.direction = photonDir;
  if (electronEnergy > 0.) {
    G4ThreeVector electronDir = energy * direction - scatteredEnergy * photonDir;
    electronDir = electronDir.unit();
    result.AddSecondary(G4EmPdg::kElectron, electronEnergy, electronDir);
  }
}

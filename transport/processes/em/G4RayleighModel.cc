/*
 * Samples the direction of a coherently scattered photon. PrepareElement integrates the squared
 * form factor over x^2 once per element; SampleSecondaries then cuts that integral at the photon's
 * largest x^2, inverts it at a random height and accepts or rejects the angle. Sampling is const
 * and reads the prepared tables without changing them.
 */
#include "G4RayleighModel.hh"

#include <algorithm>
#include <cmath>

#include "G4PhotonAtomicData.hh"
#include "G4PhysicalConstants.hh"
#include "Randomize.hh"

namespace
{
constexpr G4double kXMin = 1e-4;  // inverse angstrom
constexpr G4double kXMax = 1e3;
// Seven decades in 560 intervals make 80 points per decade.
constexpr std::size_t kPoints = 561;
constexpr int kSubSteps = 8;
}  // namespace

G4RayleighModel::G4RayleighModel() : fInvHc(1. / G4PhotonAtomicData::HcInMeVAngstrom()) {}

void G4RayleighModel::PrepareElement(G4int Z)
{
  if (Z < 1 || Z > kZLimit) return;
  Cumulative& c = fCumulative[static_cast<std::size_t>(Z)];
  // A filled grid marks the element as done, so repeated calls are cheap.
  if (!c.x2.empty()) return;
  c.x2.resize(kPoints);
  c.sum.resize(kPoints);
  const G4double logStep = std::log(kXMax / kXMin) / (kPoints - 1.);
  auto f2 = [Z](G4double x) {
    const G4double f = G4PhotonAtomicData::FormFactor(Z, x);
    return f * f;
  };
  // Below the grid F is Z.
  G4double sum = G4double(Z) * Z * kXMin * kXMin;
  G4double xPrev = kXMin;
  c.x2[0] = kXMin * kXMin;
  c.sum[0] = sum;
  for (std::size_t i = 1; i < kPoints; ++i) {
    const G4double x = kXMin * std::exp(logStep * static_cast<G4double>(i));
    // Midpoint rule in d(x^2) on sub-steps of the grid interval.
    for (int s = 0; s < kSubSteps; ++s) {
      const G4double a = xPrev + (x - xPrev) * s / kSubSteps;
      const G4double b = xPrev + (x - xPrev) * (s + 1) / kSubSteps;
      // The weight b^2 - a^2 is the exact width in x^2, so the approximation lies in F^2 alone,
      // taken at the middle of the sub-step.
      sum += f2(0.5 * (a + b)) * (b * b - a * a);
    }
    c.x2[i] = x * x;
    c.sum[i] = sum;
    xPrev = x;
  }
}

G4double G4RayleighModel::CumulativeAt(const Cumulative& c, G4double x2) const
{
  // F is constant below the grid, so the integral there is proportional to x^2.
  if (x2 <= c.x2.front()) return c.sum.front() * x2 / c.x2.front();
  if (x2 >= c.x2.back()) return c.sum.back();
  const auto it = std::upper_bound(c.x2.begin(), c.x2.end(), x2);
  const auto i = static_cast<std::size_t>(it - c.x2.begin()) - 1;
  const G4double t = (x2 - c.x2[i]) / (c.x2[i + 1] - c.x2[i]);
  return c.sum[i] + t * (c.sum[i + 1] - c.sum[i]);
}

void G4RayleighModel::SampleSecondaries(G4double energy, const G4ThreeVector& direction,
                                        G4int Z, G4EmFinalState& result) const
{
  result.Reset(energy, direction);
  // Without a prepared table the result stays as Reset left it.
  if (Z < 1 || Z > kZLimit || fCumulative[static_cast<std::size_t>(Z)].x2.empty()) return;
  const Cumulative& c = fCumulative[static_cast<std::size_t>(Z)];
  // Backscattering has sin(theta/2) = 1, which makes E / hc the largest x.
  const G4double xMax = energy * fInvHc;
  const G4double x2Max = xMax * xMax;
  const G4double sumMax = CumulativeAt(c, x2Max);
  G4double cosTheta = 1.;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const G4double target = G4UniformRand() * sumMax;
    G4double x2;
    if (target <= c.sum.front()) {
      x2 = c.x2.front() * target / c.sum.front();
    } else {
      const auto it = std::upper_bound(c.sum.begin(), c.sum.end(), target);
      // The target is above the first sum, so the index found is at least 1; the min keeps i + 1
      // inside the table when the target reaches the last sum.
      const auto i = std::min(static_cast<std::size_t>(it - c.sum.begin()), c.sum.size() - 1) - 1;
      const G4double ds = c.sum[i + 1] - c.sum[i];
      const G4double t = ds > 0. ? (target - c.sum[i]) / ds : 0.;
      x2 = c.x2[i] + t * (c.x2[i + 1] - c.x2[i]);
    }
    // The ratio x^2 / x2Max is sin^2(theta/2), so a ratio of 0.25 gives cosTheta = 0.5, or 60
    // degrees.
    cosTheta = std::max(-1., 1. - 2. * std::min(x2, x2Max) / x2Max);
    // The acceptance is at least one half, so few draws are needed; if all attempts fail, the last
    // angle stands.
    if (2. * G4UniformRand() <= 1. + cosTheta * cosTheta) break;
  }
  const G4double sinTheta = std::sqrt(std::max(0., (1. - cosTheta) * (1. + cosTheta)));
  const G4double phi = CLHEP::twopi * G4UniformRand();
  G4ThreeVector dir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  // The angles are relative to the z axis; rotateUz turns them to the incoming direction, which
  // must be a unit vector.
  dir.rotateUz(direction);
  result.direction = dir;
}

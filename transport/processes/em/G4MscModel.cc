#include "G4MscModel.hh"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "G4EmCubic.hh"
#include "G4EmGaussian.hh"
#include "G4EmLogExp.hh"
#include "G4EmPoisson.hh"
#include "G4Exp.hh"
#include "G4ExponentialZiggurat.hh"
#include "G4Material.hh"
#include "G4MottCorrection.hh"
#include "G4PhysicalConstants.hh"
#include "G4PhysicsLogVector.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
// <mu> of the Wentzel distribution A (1 + A) / (mu + A)^2 on [0, 1].
G4double WentzelMean(G4double a)
{
  if (a > 1e4) return 0.5 - 1. / (6. * a);
  return a * ((1. + a) * std::log1p(1. / a) - 1.);
}

constexpr G4double kMaxMeanMu = 0.4999;

// 1/2 - <mu> of the Wentzel distribution, from its series in 1/A where
// the closed form would take the difference of nearly equal numbers:
// 1/2 - <mu> = sum_n>=1 (-1)^(n+1) A^-n / ((n + 1)(n + 2)).
G4double WentzelMeanDeficit(G4double a)
{
  if (a < 20.) return 0.5 - WentzelMean(a);
  const G4double u = 1. / a;
  G4double sum = 0.;
  for (int n = 14; n >= 1; --n) sum = u * (1. / ((n + 1.) * (n + 2.)) - sum);
  return sum;
}

// A d<mu>/dA, the same way: sum_n>=1 (-1)^(n+1) n A^-n / ((n + 1)(n + 2)).
G4double WentzelMeanSlope(G4double a)
{
  if (a < 20.) return a * ((1. + 2. * a) * std::log1p(1. / a) - 2.);
  const G4double u = 1. / a;
  G4double sum = 0.;
  for (int n = 14; n >= 1; --n) sum = u * (n / ((n + 1.) * (n + 2.)) - sum);
  return sum;
}

// A long step's Wentzel deflection: ln A as a function of tau = t / lambda1
// from the shortest such step to the one whose mean reaches kMaxMeanMu, on
// a uniform grid in tau (no logarithm to find the bin).
constexpr G4double kWentzelTauMin = G4MscModel::kMaxMixedTau;
// ln(1 / (1 - 2 kMaxMeanMu)) = ln 5000.
constexpr G4double kWentzelTauMax = 8.517193191416238;
constexpr std::size_t kWentzelBins = 1600;

// mu from the Wentzel distribution A (1 + A) / (mu + A)^2 of screening A,
// by inversion.
[[gnu::always_inline]] inline G4double WentzelMuOfScreening(G4double a)
{
  const G4double q = G4UniformRand();
  return a * q / (1. - q + a);
}

// The screened Rutherford law's transport integral up to mu = m:
// int_0^m mu / (mu + A)^2 dmu = ln(1 + m/A) - m/(m + A).
inline G4double TransportIntegral(G4double m, G4double a)
{
  return std::log1p(m / a) - m / (m + a);
}

// The Mott factor of an electron or positron on the material's nuclei.
inline G4MottCorrection MottOf(G4double kineticEnergy, G4double mass, G4double mottZ,
                               G4bool positron)
{
  const G4double total = kineticEnergy + mass;
  return G4MottCorrection(kineticEnergy * (kineticEnergy + 2. * mass) / (total * total), mottZ,
                          positron);
}

// Mixed scattering: hard collisions expected per step, and the largest
// step (in lambda1) that is sampled so.
constexpr G4double kHardPerStep = 2.;
constexpr int kMaxHard = 24;
// Steps (in lambda1) beyond which the soft deflection is sampled in two.
constexpr G4double kSplitSoftTau = 0.1;

// cos and sin of an angle. Scattering angles are mostly below 0.2 rad
// (every heavy-particle step but those of slow particles), where their
// Taylor series, to theta^10 / 10! and theta^11 / 11!, leave out less than
// 1e-17 (theta^12 / 12! < 8.6e-18; theta^13 / 13! < 6.6e-19 of sin theta):
// the values are the library's cosine and sine to the last bit or one off,
// for a fraction of the cost.
inline void CosSin(G4double theta, G4double& c, G4double& s)
{
  if (theta < 0.2) {
    const G4double t2 = theta * theta;
    c = 1. - t2 * (1. / 2. -
                   t2 * (1. / 24. -
                         t2 * (1. / 720. - t2 * (1. / 40320. - t2 * (1. / 3628800.)))));
    s = theta * (1. - t2 * (1. / 6. -
                            t2 * (1. / 120. -
                                  t2 * (1. / 5040. - t2 * (1. / 362880. - t2 * (1. / 39916800.))))));
    return;
  }
  c = std::cos(theta);
  s = std::sin(theta);
}

// Cosine and sine of the azimuth 2 pi (j + 1/2) / 2^26 of a 26-bit number
// j: its top kAzimuthBits bits pick one of 2^kAzimuthBits equal arcs, whose
// centre's cosine and sine are tabulated side by side; the rest set the
// angle b from the centre (|b| < pi / 1024), which turns them by the
// angle-sum formulas, cos b and sin b from their series, whose first
// omitted terms (b^6 / 6!, b^7 / 7!) are below 1.2e-18.
constexpr int kAzimuthBits = 10;
constexpr int kAzimuthBins = 1 << kAzimuthBits;
constexpr int kAzimuthNumberBits = 26;
struct AzimuthTable
{
  struct CosSin
  {
    G4double cosine;
    G4double sine;
  };
  CosSin centre[kAzimuthBins];
  AzimuthTable()
  {
    // In extended precision: 2 pi rounded to a double would put the
    // centres up to 7e-16 rad off.
    constexpr long double kTwoPi = 6.283185307179586476925286766559005768L;
    for (int i = 0; i < kAzimuthBins; ++i) {
      const long double phi = kTwoPi * (i + 0.5L) / kAzimuthBins;
      centre[i] = {static_cast<G4double>(std::cos(phi)), static_cast<G4double>(std::sin(phi))};
    }
  }
};
const AzimuthTable kAzimuth;

// The usual number of hard collisions, from its tabulated distribution.
const G4EmFixedMeanPoisson kHardCount(kHardPerStep);

// Inline where it is drawn (up to two dozen times a step): a call costs a
// good part of what the draw does.
[[gnu::always_inline]] inline void AzimuthOf(std::int64_t j, G4double& cosPhi, G4double& sinPhi)
{
  constexpr int kRestBits = kAzimuthNumberBits - kAzimuthBits;
  constexpr std::int64_t kRestMask = (std::int64_t{1} << kRestBits) - 1;
  // The centre of arc i is at rest = 2^(kRestBits - 1) - 1/2.
  constexpr G4double kCentre = (std::int64_t{1} << (kRestBits - 1)) - 0.5;
  constexpr G4double kStep = CLHEP::twopi / (std::int64_t{1} << kAzimuthNumberBits);
  // Taken round the circle: an engine that can return 1 gives j = 2^26.
  const AzimuthTable::CosSin& c = kAzimuth.centre[(j >> kRestBits) & (kAzimuthBins - 1)];
  const G4double b = (static_cast<G4double>(j & kRestMask) - kCentre) * kStep;
  const G4double b2 = b * b;
  const G4double cb = 1. - b2 * (0.5 - b2 * (1. / 24.));
  const G4double sb = b * (1. - b2 * (1. / 6. - b2 * (1. / 120.)));
  cosPhi = c.cosine * cb - c.sine * sb;
  sinPhi = c.sine * cb + c.cosine * sb;
}

// A deflection's azimuth and where it happens (as a fraction of the step or
// of its part) from one uniform number. The engine's numbers are
// (k + 1/2) / 2^52 for a uniform 52-bit k: its top and its low 26 bits are
// independent and uniform, and each, as (j + 1/2) / 2^26, sets the azimuth
// to within 1e-7 rad and the place to within 1.5e-8 of the step, far below
// anything a deflection or a displacement resolves. Scaling by 2^26 and
// splitting off the whole part are exact.
[[gnu::always_inline]] inline void AzimuthAndPlace(G4double& cosPhi, G4double& sinPhi,
                                                   G4double& place)
{
  constexpr G4double kSplit = 0x1.0p26;
  const G4double scaled = G4UniformRand() * kSplit;
  const auto high = static_cast<std::int64_t>(scaled);
  place = scaled - static_cast<G4double>(high);
  AzimuthOf(high, cosPhi, sinPhi);
}
}  // namespace

G4MscModel::G4MscModel()
{
  // The screening parameter A as a function of x = <mu> / (1/2 - <mu>), on a
  // log grid in x (one logarithm finds the bin in the transport loop): A is
  // smooth in log-log from <mu> = 1e-16 to within 1e-4 of 1/2, where A grows
  // as 1 / (6 (1/2 - <mu>)). Each point inverts WentzelMean by bisection in
  // ln A, the mean growing with A.
  constexpr G4double xMin = 1e-16;
  constexpr G4double xMax = kMaxMeanMu / (0.5 - kMaxMeanMu);
  constexpr std::size_t bins = 1000;
  auto table = std::make_unique<G4PhysicsLogVector>(xMin, xMax, bins, true);
  for (std::size_t i = 0; i < table->GetVectorLength(); ++i) {
    const G4double x = table->Energy(i);
    const G4double mean = 0.5 * x / (1. + x);
    G4double lo = -45.;
    G4double hi = 15.;
    for (int k = 0; k < 100; ++k) {
      const G4double mid = 0.5 * (lo + hi);
      if (WentzelMean(std::exp(mid)) < mean)
        lo = mid;
      else
        hi = mid;
    }
    table->PutValue(i, std::exp(0.5 * (lo + hi)));
  }
  fScreeningOfMean = std::move(table);

  // A against tau, as cubics in the bin fraction from the values and
  // slopes at the bin's ends (no exponential to read it: A grows as
  // e^tau / 3 at most, so a bin of 0.005 in tau holds it to 1e-11). Each
  // value inverts 1/2 - <mu> = exp(-tau) / 2 by bisection in ln A; the
  // slope is A d ln A / d tau, d ln A / d tau = (exp(-tau) / 2) /
  // (A d<mu>/dA). Both are worked out where the mean is well conditioned
  // (its deficit from 1/2), so they hold to the last digits up to tau's
  // largest, where A is some 1600.
  const G4double width = (kWentzelTauMax - kWentzelTauMin) / kWentzelBins;
  std::vector<G4double> logA(kWentzelBins + 1);
  std::vector<G4double> slope(kWentzelBins + 1);
  for (std::size_t i = 0; i <= kWentzelBins; ++i) {
    const G4double tau = kWentzelTauMin + i * width;
    const G4double deficit = 0.5 * std::exp(-tau);
    G4double lo = -45.;
    G4double hi = 15.;
    for (int k = 0; k < 80; ++k) {
      const G4double mid = 0.5 * (lo + hi);
      if (WentzelMeanDeficit(std::exp(mid)) > deficit)
        lo = mid;
      else
        hi = mid;
    }
    logA[i] = 0.5 * (lo + hi);
    slope[i] = deficit / WentzelMeanSlope(std::exp(logA[i]));
  }
  fWentzelScreening.resize(kWentzelBins);
  for (std::size_t i = 0; i < kWentzelBins; ++i) {
    const G4double a0 = std::exp(logA[i]);
    const G4double a1 = std::exp(logA[i + 1]);
    fWentzelScreening[i] =
      G4EmCubic::Hermite(a0, a1, width * a0 * slope[i], width * a1 * slope[i + 1]);
  }
  fWentzelBinsPerTau = 1. / width;
}

G4MscModel::~G4MscModel() = default;

void G4MscModel::CosSinOfAngle(G4double theta, G4double& cosTheta, G4double& sinTheta)
{
  CosSin(theta, cosTheta, sinTheta);
}

G4double G4MscModel::TransportCrossSectionPerVolume(const G4Material* material,
                                                    G4double kineticEnergy, G4double mass,
                                                    G4double charge, G4double electronLimit,
                                                    G4bool positron)
{
  const G4double total = kineticEnergy + mass;
  const G4double p2 = kineticEnergy * (kineticEnergy + 2. * mass);
  const G4double beta2 = p2 / (total * total);
  const G4double pBeta2 = p2 * beta2;  // (p beta c)^2
  const G4bool lepton = mass < 2. * CLHEP::electron_mass_c2;
  const G4double bohrRadius = CLHEP::Bohr_radius;
  const G4double* atoms = material->GetVecNbOfAtomsPerVolume();
  G4double sum = 0.;
  for (std::size_t i = 0; i < material->GetNumberOfElements(); ++i) {
    const G4double z = material->GetElement(static_cast<G4int>(i))->GetZ();
    const G4double aTF = 0.88534 * bohrRadius / std::cbrt(z);
    const G4double alphaZ = CLHEP::fine_structure_const * charge * z;
    const G4double screening = sqr(CLHEP::hbarc) / (4. * p2 * aTF * aTF) *
                               (1.13 + 3.76 * alphaZ * alphaZ / beta2);
    const G4double coupling =
      charge * charge * sqr(CLHEP::classic_electr_radius * CLHEP::electron_mass_c2) / pBeta2;
    G4double log = z * z * TransportIntegral(1., screening);
    if (lepton) {
      log = z * z * G4MottCorrection(beta2, z, positron).TransportIntegral(screening) +
            z * TransportIntegral(std::min(electronLimit, 1.), screening);
    }
    sum += atoms[i] * CLHEP::twopi * coupling * log;
  }
  return sum;
}

G4double G4MscModel::TruePathLengthLimit(G4double range, G4double lambda1, G4double safety,
                                        G4double rangeFactor)
{
  constexpr G4double kFloor = 10. * CLHEP::nm;
  G4double limit = rangeFactor * std::max(range, lambda1);
  limit = std::max(limit, 0.6 * safety);
  return std::max(limit, kFloor);
}

G4double G4MscModel::TrueToGeomLength(G4double trueLength, G4double lambda1Start,
                                      G4double lambda1End)
{
  return TrueToGeomLength(trueLength, lambda1Start, lambda1End,
                          std::numeric_limits<G4double>::quiet_NaN());
}

G4double G4MscModel::GeomToTrueLength(G4double geomLength, G4double lambda1Start,
                                      G4double lambda1End)
{
  if (!(lambda1Start > 0.) || geomLength <= 0.) return std::max(geomLength, 0.);
  const G4double ratio = geomLength / lambda1Start;
  if (ratio < 1e-6) return geomLength * (1. + 0.5 * ratio);
  const G4double change = (lambda1Start - lambda1End) / lambda1Start;
  if (ratio < 1e-3 && change < 1.) {
    // Short against lambda1 (heavy particles, mostly): to second order
    // z = t - (t^2 / lambda1Start) I(change), with
    // I(c) = integral over x in [0, 1] of (1 - x) / (1 - c x); inverted,
    // t = z (1 + ratio I), good to order ratio^2.
    const G4double c = change;
    const G4double shape = std::abs(c) < 1e-3 ? 0.5 + c / 6. + c * c / 12.
                                              : (c + (1. - c) * std::log1p(-c)) / (c * c);
    return geomLength * (1. + ratio * shape);
  }
  // A geometrical length beyond lambda1 is out of reach of a straight
  // step; the ratio is capped to keep the result finite.
  if (std::abs(change) < 0.01) return -lambda1Start * std::log1p(-std::min(ratio, 0.999999));
  // To the end of the range: z = t / (1 + t / lambda1Start).
  if (change >= 1.) return geomLength / (1. - std::min(ratio, 0.999999));
  // Invert TrueToGeomLength. With lambda1 falling linearly to lambda1End over
  // the true length t, 1 - alpha t = lambda1End / lambda1Start does not depend
  // on t, and with u = t / (change lambda1Start) the geometrical length is
  //   z(u) = lambda1Start u (1 - x^(1 + u)) / (1 + u),  x = 1 - change,
  // which rises monotonically with u from 0. Newton's method on u, kept
  // inside a bracket, converges in a few steps.
  const G4double scale = change * lambda1Start;
  const G4double k = -std::log1p(-change);
  // z approaches lambda1Start as u grows: a longer geometrical length is out
  // of reach, capped as above. The true length is at least the constant-
  // lambda1Start answer; the upper end doubles until it brackets the target.
  const G4double target = std::min(ratio, 0.999999);
  G4double uLo = -lambda1Start * std::log1p(-target) / scale;
  auto excess = [k, target](G4double u, G4double& slope) {
    const G4double e = std::exp(-k * (1. + u));
    const G4double v = 1. + u;
    slope = (1. - e) / (v * v) + u * k * e / v;
    return u * (1. - e) / v - target;
  };
  G4double slope = 0.;
  if (excess(uLo, slope) >= 0.) return scale * uLo;
  G4double uHi = 2. * uLo;
  for (int i = 0; i < 200 && excess(uHi, slope) < 0.; ++i) {
    uLo = uHi;
    uHi *= 2.;
  }
  G4double u = uLo;
  for (int i = 0; i < 100; ++i) {
    const G4double f = excess(u, slope);
    if (f < 0.) uLo = u;
    else uHi = u;
    G4double next = slope > 0. ? u - f / slope : 0.5 * (uLo + uHi);
    if (!(next > uLo && next < uHi)) next = 0.5 * (uLo + uHi);
    const G4double moved = std::abs(next - u);
    u = next;
    if (moved <= 1e-14 * u || uHi - uLo <= 1e-14 * uHi) break;
  }
  return scale * u;
}

G4double G4MscModel::TrueLengthAlongStep(G4double geomLength, G4double trueLength,
                                         G4double lambda1Start, G4double lambda1End)
{
  // The branches are TrueToGeomLength's, chosen by the whole step, so that
  // this inverts the very curve z(t) the step was laid out with: the point
  // where the geometry stops it lies on that curve.
  if (geomLength >= trueLength) return trueLength;
  if (!(lambda1Start > 0.) || geomLength <= 0.) return std::max(geomLength, 0.);
  G4double t;
  const G4double tau = trueLength / lambda1Start;
  // TrueToGeomLength's quantities, with its few divisions side by side
  // rather than in a row.
  const G4double drop = lambda1Start - lambda1End;
  if (tau < 1e-6) {
    // z = t (1 - t / (2 lambda1)), the root below lambda1.
    const G4double ratio = geomLength / lambda1Start;
    t = 2. * geomLength / (1. + std::sqrt(std::max(0., 1. - 2. * ratio)));
  } else if (std::abs(drop) < 0.01 * lambda1Start) {
    // z = lambda1 (1 - exp(-t / lambda1)).
    t = -lambda1Start *
        G4EmLogExp::Log1pUpToSeriesLimit(-std::min(geomLength / lambda1Start, 0.999999));
  } else {
    // z = (1 - (1 - alpha t)^nu) / (alpha nu), so
    // t = (1 - (1 - alpha nu z)^(1/nu)) / alpha, with alpha = drop /
    // (lambda1Start trueLength), alpha lambda1Start = drop / trueLength,
    // nu = (drop + trueLength) / drop.
    const G4double sum = drop + trueLength;
    const G4double inverseAlpha = lambda1Start * trueLength / drop;
    const G4double inner = -geomLength * sum / (lambda1Start * trueLength);
    if (!(inner > -1.)) {
      t = trueLength;
    } else if (inner <= G4EmLogExp::kLog1pSeriesLimit) {
      // A step short against lambda1 (heavy particles) has nu close to 1:
      // with 1 / nu = 1 - d, (1 + inner)^(1/nu) - 1 is
      // inner + (1 + inner) (e^w - 1), w = -d ln(1 + inner), and w is tiny:
      // five terms of e^w - 1 leave out less than 2e-18 of it. Otherwise
      // (electrons) the power is e^y - 1 for y = ln(1 + inner) / nu, by its
      // series where y is small enough.
      const G4double inverseSum = 1. / sum;
      const G4double log = G4EmLogExp::Log1pUpToSeriesLimit(inner);
      const G4double w = -log * (trueLength * inverseSum);
      G4double power;
      if (std::abs(w) < 1e-3) {
        power = inner + (1. + inner) * (w * (1. + 0.5 * w * (1. + w / 3. * (1. + 0.25 * w * (1. + 0.2 * w)))));
      } else {
        const G4double y = log * (drop * inverseSum);
        power = std::abs(y) <= G4EmLogExp::kExpm1SeriesLimit ? G4EmLogExp::Expm1NearZero(y)
                                                             : std::expm1(y);
      }
      t = -power * inverseAlpha;
    } else {
      t = -std::expm1(std::log1p(inner) * (drop / sum)) * inverseAlpha;
    }
  }
  return std::clamp(t, geomLength, trueLength);
}

void G4MscModel::SampleAzimuthAndPlace(G4double& cosPhi, G4double& sinPhi, G4double& place)
{
  AzimuthAndPlace(cosPhi, sinPhi, place);
}

G4double G4MscModel::SampleWentzelMu(G4double meanMu) const
{
  return WentzelMu(meanMu);
}

G4double G4MscModel::WentzelScreeningOfStep(G4double tau) const
{
  if (!(tau >= kWentzelTauMin && tau < kWentzelTauMax)) return -1.;
  const G4double x = (tau - kWentzelTauMin) * fWentzelBinsPerTau;
  const std::size_t i = std::min(static_cast<std::size_t>(x), kWentzelBins - 1);
  const G4double t = x - static_cast<G4double>(i);
  return G4EmCubic::At(fWentzelScreening[i].data(), t);
}

[[gnu::always_inline]] inline G4double G4MscModel::WentzelMu(G4double meanMu) const
{
  if (meanMu <= 0.) return 0.;
  if (meanMu >= kMaxMeanMu) return G4UniformRand();
  return WentzelMuOfScreening(fScreeningOfMean->Value(meanMu / (0.5 - meanMu)));
}

void G4MscModel::SampleScattering(G4double kineticEnergy, G4double mass, G4double charge,
                                  G4double trueStepLength, G4double /*geomStepLength*/,
                                  G4double lambda1, const G4Material* material, G4double safety,
                                  G4ThreeVector& direction, G4ThreeVector& displacement,
                                  G4double electronLimit, const MixedIntegrals* integrals) const
{
  // No lambda1 (not positive) scatters nothing: a tau that is not a number.
  SampleScatteringOfTau(kineticEnergy, mass, charge, trueStepLength,
                        lambda1 > 0. ? trueStepLength / lambda1
                                     : std::numeric_limits<G4double>::quiet_NaN(),
                        material, safety, direction, displacement, electronLimit, integrals);
}

void G4MscModel::SampleScatteringOfTau(G4double kineticEnergy, G4double mass, G4double charge,
                                       G4double trueStepLength, G4double tau,
                                       const G4Material* material, G4double safety,
                                       G4ThreeVector& direction, G4ThreeVector& displacement,
                                       G4double electronLimit,
                                       const MixedIntegrals* integrals) const
{
  displacement.set(0., 0., 0.);
  if (trueStepLength <= 0. || kineticEnergy <= 0.) return;

  G4double cosTheta;
  G4double sinTheta;
  G4double cosPhi;
  G4double sinPhi;
  if (mass > 10. * CLHEP::electron_mass_c2) {
    // Their width depends on the step's energy loss, which only the tables
    // know: G4EmMaterialTables::SampleScattering deflects them.
    G4Exception("G4MscModel::SampleScattering", "em0040", FatalErrorInArgument,
                "Heavy particles are scattered through the material tables.");
    return;
  } else {
    if (!(tau >= 0.)) return;
    if (IsMixedTau(tau)) {
      SampleMixedScattering(kineticEnergy, mass, charge > 0., tau, trueStepLength, material,
                            electronLimit, integrals, safety, direction, displacement);
      return;
    }
    // Steps of a good part of lambda1 (slow electrons near the end of their
    // range): the distribution is broad, and one Wentzel deflection of the
    // right mean describes it.
    // Its screening straight from tau, tabulated; past the table's end the
    // mean is within 1e-4 of 1/2 and the deflection uniform in mu.
    const G4double a = WentzelScreeningOfStep(tau);
    const G4double mu = a > 0. ? WentzelMuOfScreening(a) : WentzelMu(-0.5 * std::expm1(-tau));
    cosTheta = 1. - 2. * mu;
    sinTheta = 2. * std::sqrt(std::max(0., mu * (1. - mu)));
    G4double hinge;
    AzimuthAndPlace(cosPhi, sinPhi, hinge);
    Deflect(cosTheta, sinTheta, cosPhi, sinPhi, hinge, trueStepLength, safety, direction,
            displacement);
  }
}

// rotateUz's own arithmetic, operation for operation, with what depends on
// the new z axis alone worked out once for the two vectors a step turns
// into it (the new direction and the displacement): the same results to
// the last bit, one square root less a step.
struct G4MscModel::StartFrame
{
  G4double u1;
  G4double u2;
  G4double u3;
  G4double up;
  explicit StartFrame(const G4ThreeVector& newUz) : u1(newUz.x()), u2(newUz.y()), u3(newUz.z())
  {
    up = u1 * u1 + u2 * u2;
    if (up > 0.) up = std::sqrt(up);
  }
  void Turn(G4ThreeVector& v) const
  {
    if (up > 0.) {
      const G4double px = v.x(), py = v.y(), pz = v.z();
      v.set((u1 * u3 * px - u2 * py) / up + u1 * pz, (u2 * u3 * px + u1 * py) / up + u2 * pz,
            -up * px + u3 * pz);
    } else if (u3 < 0.) {
      v.setX(-v.x());
      v.setZ(-v.z());
    }
  }
};

// Flattened: the two normal numbers of every heavy-particle step are drawn
// inline instead of by calls.
[[gnu::flatten]] void G4MscModel::SampleGaussianScattering(G4double theta0,
                                                           G4double trueStepLength,
                                                           G4double /*geomStepLength*/,
                                                           G4double safety,
                                                           G4ThreeVector& direction,
                                                           G4ThreeVector& displacement) const
{
  displacement.set(0., 0., 0.);
  if (!(theta0 > 0.) || trueStepLength <= 0.) return;
  // The two projected angles are theta0 times a pair of independent normal
  // numbers: the polar angle is theta0 times the pair's length, the azimuth
  // that of the pair, its cosine and sine the pair over its length. So the
  // turn across the old direction, sin theta (cos phi, sin phi), is
  // theta0 (sin theta / theta) times the pair, and cos theta and
  // sin theta / theta are series in theta^2: no square root and no division
  // for the small angles of nearly every step. The series stop where the
  // first term left out is below 1e-17: theta^8 / 8! and theta^8 / 9! where
  // theta^2 is below 1e-4, theta^12 / 12! and theta^12 / 13! below 0.04.
  G4double tx;
  G4double ty;
  G4double length2;
  do {
    tx = G4EmGaussian::Shoot();
    ty = G4EmGaussian::Shoot();
    length2 = tx * tx + ty * ty;
  } while (!(length2 > 0.));
  const G4double theta2 = theta0 * theta0 * length2;
  G4double cosTheta;
  G4double across;  // sin theta / length of the pair
  if (theta2 < 1e-4) {
    cosTheta = 1. - theta2 * (1. / 2. - theta2 * (1. / 24. - theta2 * (1. / 720.)));
    across = theta0 * (1. - theta2 * (1. / 6. - theta2 * (1. / 120. - theta2 * (1. / 5040.))));
  } else if (theta2 < 0.04) {
    const G4double t2 = theta2;
    cosTheta = 1. - t2 * (1. / 2. -
                          t2 * (1. / 24. -
                                t2 * (1. / 720. - t2 * (1. / 40320. - t2 * (1. / 3628800.)))));
    across = theta0 * (1. - t2 * (1. / 6. -
                                  t2 * (1. / 120. -
                                        t2 * (1. / 5040. -
                                              t2 * (1. / 362880. - t2 * (1. / 39916800.))))));
  } else {
    const G4double length = std::sqrt(length2);
    G4double sinTheta;
    CosSin(std::min(theta0 * length, CLHEP::pi), cosTheta, sinTheta);
    across = sinTheta / length;
  }
  const G4double turnX = across * tx;
  const G4double turnY = across * ty;
  const G4double afterHinge = trueStepLength * G4UniformRand();
  const StartFrame oldDirection(direction);
  G4ThreeVector newDirection(turnX, turnY, cosTheta);
  oldDirection.Turn(newDirection);
  direction = newDirection;
  // Random hinge, as Deflect takes it.
  SetDisplacement(afterHinge * turnX, afterHinge * turnY, oldDirection, safety, displacement);
}

inline void G4MscModel::Deflect(G4double cosTheta, G4double sinTheta, G4double cosPhi,
                                G4double sinPhi, G4double hinge, G4double trueStepLength,
                                G4double safety, G4ThreeVector& direction,
                                G4ThreeVector& displacement)
{
  const StartFrame oldDirection(direction);
  G4ThreeVector newDirection(sinTheta * cosPhi, sinTheta * sinPhi, cosTheta);
  oldDirection.Turn(newDirection);
  direction = newDirection;

  // Random hinge: the part of the step after the hinge runs along the new
  // direction; its transverse component is the displacement. The hinged
  // path has the true length, so only the safety bounds it (see the mixed
  // sampling below).
  const G4double afterHinge = trueStepLength * hinge;
  const G4double r = afterHinge * sinTheta;
  SetDisplacement(r * cosPhi, r * sinPhi, oldDirection, safety, displacement);
}

[[gnu::always_inline]] inline G4double G4MscModel::Screening(const G4Material* material,
                                                             G4double kineticEnergy,
                                                             G4double mass,
                                                             G4double* electronsPerNuclei,
                                                             G4double* mottZ) const
{
  // Kept per material: a run alternates between materials (a box in air)
  // at every boundary, and the constants cost a cube root and a logarithm
  // per element.
  const std::size_t index = material->GetIndex();
  if (index >= fScreeningOf.size()) fScreeningOf.resize(index + 1);
  ScreeningConstants& constants = fScreeningOf[index];
  if (constants.material != material) {
    // Weights of the elements in the scattering: n Z (Z + 1).
    const G4double* atoms = material->GetVecNbOfAtomsPerVolume();
    G4double weight = 0.;
    G4double logInverseA2 = 0.;
    G4double z2 = 0.;
    G4double electrons = 0.;
    G4double nuclei = 0.;
    G4double nucleiZ = 0.;
    for (std::size_t i = 0; i < material->GetNumberOfElements(); ++i) {
      const G4double z = material->GetElement(static_cast<G4int>(i))->GetZ();
      const G4double w = atoms[i] * z * (z + 1.);
      const G4double aTF = 0.88534 * CLHEP::Bohr_radius / std::cbrt(z);
      weight += w;
      logInverseA2 -= 2. * w * std::log(aTF);
      z2 += w * z * z;
      electrons += atoms[i] * z;
      nuclei += atoms[i] * z * z;
      nucleiZ += atoms[i] * z * z * z;
    }
    constants.material = material;
    constants.factor = sqr(CLHEP::hbarc) * std::exp(weight > 0. ? logInverseA2 / weight : 0.);
    constants.z2 = weight > 0. ? z2 / weight : 0.;
    constants.electronsPerNuclei = nuclei > 0. ? electrons / nuclei : 0.;
    constants.mottZ = nuclei > 0. ? nucleiZ / nuclei : 0.;
  }
  if (electronsPerNuclei != nullptr) *electronsPerNuclei = constants.electronsPerNuclei;
  if (mottZ != nullptr) *mottZ = constants.mottZ;
  // 1 / beta^2 = total^2 / p^2: one division, on which every mixed step
  // waits.
  const G4double inverseP2 = 1. / (kineticEnergy * (kineticEnergy + 2. * mass));
  const G4double total = kineticEnergy + mass;
  const G4double alpha2 = CLHEP::fine_structure_const * CLHEP::fine_structure_const;
  return 0.25 * constants.factor * inverseP2 *
         (1.13 + 3.76 * alpha2 * constants.z2 * (total * total * inverseP2));
}

G4MscModel::MixedIntegrals G4MscModel::ExactMixedIntegrals(const G4Material* material,
                                                            G4double kineticEnergy, G4double mass,
                                                            G4double electronLimit,
                                                            G4bool positron) const
{
  G4double mottZ = 0.;
  const G4double a = Screening(material, kineticEnergy, mass, nullptr, &mottZ);
  MixedIntegrals integrals;
  integrals.toOne = MottOf(kineticEnergy, mass, mottZ, positron).TransportIntegral(a);
  integrals.toElectronLimit = TransportIntegral(electronLimit, a);
  return integrals;
}

void G4MscModel::SampleMixedScattering(G4double kineticEnergy, G4double mass, G4bool positron,
                                       G4double tau, G4double trueStepLength,
                                       const G4Material* material,
                                       G4double electronLimit,
                                       const MixedIntegrals* integrals, G4double safety,
                                       G4ThreeVector& direction, G4ThreeVector& displacement) const
{
  // Mixed simulation of elastic scattering (J. M. Fernandez-Varea et al.,
  // Nucl. Instrum. Meth. B73 (1993) 447): collisions deflecting by more
  // than mu_c are sampled one by one from the screened Rutherford law
  // dsigma/dmu ~ 1/(mu + A)^2 with Moliere's screening A; the many softer
  // ones make one small Gaussian deflection of their own transport mean.
  // mu_c is chosen for a few hard collisions per step. Unlike one deflection
  // of the whole step's mean, this keeps the single-scattering tail as
  // rare as the atom makes it.
  G4double electronsPerNuclei = 0.;
  G4double mottZ = 0.;
  const G4double a = Screening(material, kineticEnergy, mass, &electronsPerNuclei, &mottZ);
  // Worked out while the rest of the step's constants are, so that the
  // soft part's logarithm need not wait on a division of its own.
  const G4double inverseA = 1. / a;
  // Where the caller has no tabulated integrals, the transport integral
  // with the logarithm the soft part takes below.
  const auto integral = [a](G4double m) {
    return G4EmLogExp::Log1pOfPositive(m / a) - m / (m + a);
  };
  const G4MottCorrection mott = MottOf(kineticEnergy, mass, mottZ, positron);
  const G4double logTerm = integrals != nullptr ? integrals->toOne : mott.TransportIntegral(a);
  // Cross section per unit mu and step: k / (mu + A)^2, with k fixed by the
  // step's lambda1: tau = 2 k [ln(1 + 1/A) - 1/(1 + A)]. Where delta rays
  // take the atomic electrons' collisions beyond mu_e, those have a law of
  // their own, kE / (mu + A)^2 on [0, mu_e] beside the nuclei's k on [0, 1],
  // kE / k = sum n Z / sum n Z^2.
  const G4double muE = electronLimit;
  const G4bool restricted = muE < 1. && electronsPerNuclei > 0.;
  const G4double logTermE = !restricted          ? 0.
                            : integrals != nullptr ? integrals->toElectronLimit
                                                   : integral(muE);
  const G4double sum = logTerm + electronsPerNuclei * logTermE;
  const G4double k = 0.5 * tau / sum;
  const G4double kE = restricted ? electronsPerNuclei * k : 0.;
  // The hard collisions are drawn from the laws raised to the Mott factor's
  // largest value and each kept with its factor over that: hard
  // collisions as Mott's law makes them, at the usual count.
  const G4double mottMax = mott.Max();
  const G4double inverseMottMax = 1. / mottMax;
  const G4double kHard = k * mottMax;
  const G4double kEHard = kE * mottMax;
  const G4double top = 1. / (1. + a);
  const G4double topE = restricted ? 1. / (muE + a) : top;
  // mu_c + A = (kHard + kEHard) / (kHardPerStep + kHard top + kEHard topE)
  // for kHardPerStep collisions, or 1 / (kHardPerStep / kHard + top) for
  // the nuclei alone. With kEHard / kHard = kE / k and
  // kHardPerStep / kHard = 2 kHardPerStep sum / (tau mottMax) both are a
  // quotient of terms at hand before k is: mu_c and 1 / (mu_c + A) wait on
  // one division, side by side, instead of three in a row.
  const G4double tauHard = tau * mottMax;
  const G4double hardSum = 2. * kHardPerStep * sum;
  const G4double nucleiUnder = hardSum + top * tauHard;
  G4double muC = tauHard / nucleiUnder - a;
  G4double upper = nucleiUnder / tauHard;
  if (restricted) {
    const G4double over = (1. + electronsPerNuclei) * tauHard;
    const G4double under = hardSum + (top + electronsPerNuclei * topE) * tauHard;
    const G4double both = over / under - a;
    // Above mu_e the nuclei alone.
    if (both < muE) {
      muC = both;
      upper = under / over;
    }
  }
  // The usual mean is a power of two: the product by its inverse is the
  // quotient to the last bit, without a division to wait on.
  G4double hardMean = kHardPerStep;
  G4double inverseHardMean = 1. / kHardPerStep;
  if (muC <= 0.) {
    muC = 0.;
    upper = inverseA;
    hardMean = kHard * (inverseA - top) + kEHard * (inverseA - topE);
    inverseHardMean = 1. / hardMean;
  }
  // Below mu_c both laws are soft; the atomic electrons' only up to mu_e.
  G4double softTau = 0.;
  if (muC > 0.) {
    // The transport integral up to mu_c, ln(1 + mu_c / A) - mu_c / (mu_c + A).
    const G4double below = G4EmLogExp::Log1pOfPositive(muC * inverseA) - muC * upper;
    softTau = muC <= muE ? 2. * (k + kE) * below : 2. * (k * below + kE * logTermE);
  }
  // The share of the hard collisions that are on atomic electrons.
  const G4double electronChance =
    kE > 0. && muC < muE ? (kEHard * (upper - topE)) * inverseHardMean : 0.;

  // Deflections along the step, at uniformly chosen points: the soft ones
  // first in the list, then the hard ones (a Poisson number). On steps of
  // more than a tenth of lambda1 the soft deflection is cut in two, one in
  // each half of the step, so that the direction also decorrelates from the
  // displacement within the step (one alone leaves <x^2> 5 % short of the
  // transport equation's at a third of lambda1, 1.5 % at a tenth).
  // Kept in order of where they happen as they are drawn: a handful, so
  // each goes in by a short insertion, and the broken line is followed
  // without sorting.
  struct Deflection
  {
    G4double where;
    G4double cosTheta;
    G4double cosPhi;
    G4double sinPhi;
  };
  Deflection deflections[kMaxHard + 2];
  int n = 0;
  auto add = [&deflections, &n](G4double where, G4double cosTheta, G4double cosPhi,
                                G4double sinPhi) {
    int i = n++;
    for (; i > 0 && deflections[i - 1].where > where; --i) deflections[i] = deflections[i - 1];
    deflections[i] = Deflection{where, cosTheta, cosPhi, sinPhi};
  };
  const int softParts = tau > kSplitSoftTau ? 2 : 1;
  const G4double partMean =
    0.5 * G4EmLogExp::OneMinusExpOfMinus(softParts == 2 ? 0.5 * softTau : softTau);
  for (int part = 0; part < softParts; ++part) {
    // Exponential in mu: from the ziggurat, one number and no logarithm for
    // nearly every draw.
    G4double mu = partMean > 0. ? partMean * G4ExponentialZiggurat::Shoot() : 0.;
    mu = std::min(mu, 1.);
    G4double cosPhi;
    G4double sinPhi;
    G4double place;
    AzimuthAndPlace(cosPhi, sinPhi, place);
    // One in each part of the step: they come in order.
    deflections[n++] = Deflection{(part + place) / softParts, 1. - 2. * mu, cosPhi, sinPhi};
  }
  // The number of hard collisions is Poisson, of the chosen mean but where
  // the screening leaves fewer, drawn by inversion from one uniform. The
  // usual mean's table gives back where the uniform fell within the step of
  // the number it chose, itself a uniform independent of that number: the
  // first collision's angle takes it instead of a new draw.
  G4double recycled = -1.;
  const int hard = std::min(static_cast<int>(hardMean == kHardPerStep
                                               ? kHardCount.Sample(recycled)
                                               : G4EmPoisson::Shoot(hardMean)),
                            kMaxHard + 2 - n);
  const G4double span = upper - top;
  for (int h = 0; h < hard; ++h) {
    // Inverse of the cumulative 1/(mu + A)^2 law on [mu_c, 1], or on
    // [mu_c, mu_e] for a collision on an atomic electron.
    // One uniform picks the kind of collision and, scaled to what is left
    // of it, the angle.
    G4double u = recycled > 0. ? recycled : G4UniformRand();
    recycled = -1.;
    G4double mu;
    G4double keep;
    if (u < electronChance) {
      u /= electronChance;
      mu = std::min(muE, std::max(muC, 1. / (upper - u * (upper - topE)) - a));
      keep = inverseMottMax;
    } else {
      if (electronChance > 0.) u = (u - electronChance) / (1. - electronChance);
      mu = std::min(1., std::max(muC, 1. / (upper - u * span) - a));
      keep = mott.Ratio(mu) * inverseMottMax;
    }
    if (keep < 1. && G4UniformRand() >= keep) continue;
    G4double cosPhi;
    G4double sinPhi;
    G4double place;
    AzimuthAndPlace(cosPhi, sinPhi, place);
    add(place, 1. - 2. * mu, cosPhi, sinPhi);
  }
  // Follow the broken line in the frame of the initial direction, where
  // only the end's place across that direction is wanted. There is always
  // a soft deflection, and the first turn, from the initial direction
  // itself, is the deflection as drawn (rotateUz leaves it as it is).
  const auto turnOf = [](const Deflection& d) {
    const G4double sinT = std::sqrt(std::max(0., (1. - d.cosTheta) * (1. + d.cosTheta)));
    return G4ThreeVector(sinT * d.cosPhi, sinT * d.sinPhi, d.cosTheta);
  };
  G4ThreeVector dir = turnOf(deflections[0]);
  G4double endX = 0.;
  G4double endY = 0.;
  G4double last = deflections[0].where;
  for (int j = 1; j < n; ++j) {
    const Deflection& d = deflections[j];
    const G4double run = d.where - last;
    endX += run * dir.x();
    endY += run * dir.y();
    last = d.where;
    G4ThreeVector turned = turnOf(d);
    turned.rotateUz(dir);
    dir = turned;
  }
  endX += (1. - last) * dir.x();
  endY += (1. - last) * dir.y();

  const StartFrame oldDirection(direction);
  oldDirection.Turn(dir);
  direction = dir;
  // The displacement is where the broken line ends across the old
  // direction, as sampled: its own length along the old direction is
  // shorter than the mean geometrical length when it strays far sideways,
  // so that mean must not bound it. (Bounding it by
  // sqrt(t^2 - z_mean^2) cut the lateral variance of a step by a third.)
  SetDisplacement(endX * trueStepLength, endY * trueStepLength, oldDirection, safety,
                  displacement);
}

inline void G4MscModel::SetDisplacement(G4double x, G4double y,
                                        const StartFrame& oldDirection, G4double safety,
                                        G4ThreeVector& displacement)
{
  displacement.set(0., 0., 0.);
  // Its length is only wanted where the safety cuts it.
  const G4double r2 = x * x + y * y;
  if (!(r2 > 0.) || !(safety > 0.)) return;
  const G4double scale = r2 > safety * safety ? safety / std::sqrt(r2) : 1.;
  displacement.set(scale * x, scale * y, 0.);
  oldDirection.Turn(displacement);
}

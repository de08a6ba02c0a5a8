#include "G4EmScatteringTables.hh"

#include <algorithm>
#include <cmath>
#include <vector>

#include "G4EmCubic.hh"
#include "G4Exp.hh"
#include "G4Material.hh"
#include "G4PhysicalConstants.hh"
#include "G4ScatteringPower.hh"
#include "G4SystemOfUnits.hh"

namespace
{
G4double PBeta(G4double kineticEnergy, G4double mass)
{
  return kineticEnergy * (kineticEnergy + 2. * mass) / (kineticEnergy + mass);
}
}  // namespace

// Out of line: inlined into the build of a couple, the exact integrals it
// calls are compiled into more instructions.
[[gnu::noinline]] void G4EmScatteringTables::BuildMixedIntegrals(CoupleData& data,
                                                                 G4EmSpecies species)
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

inline G4bool G4EmScatteringTables::ReadMixedIntegrals(const G4EmChargedParticle& particle,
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

G4MscModel::MixedIntegrals G4EmScatteringTables::GetMixedIntegrals(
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

inline G4double G4EmScatteringTables::EndEnergy(const G4EmChargedParticle& particle,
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

[[gnu::always_inline]] inline G4bool G4EmScatteringTables::EnergyNearStart(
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
  const G4double logQange =
    rangeTable.LogValue(bin) +
    start->fraction * (rangeTable.LogValue(bin + 1) - rangeTable.LogValue(bin)) +
    G4EmLogExp::Log1pUpToSeriesLimit(-trueStep / step.range);
  while (bin > 0 && range < inverse.Energy(bin)) --bin;
  end.logEnergy = InverseLogEnergy(inverse, bin, logQange);
  end.energy = G4Exp(end.logEnergy);
  end.bin = bin;
  fInverseHint = bin;
  fLastEnergy.Store(particle, couple, range, end.energy);
  return true;
}

inline G4double G4EmScatteringTables::LambdaNearStart(const G4EmChargedParticle& particle,
                                                    std::size_t couple, const NearEnd& end,
                                                    G4double& logLambda) const
{
  // The read LambdaOf makes at a point kept for the energy (the same bin
  // and fraction), without keeping one: nothing else reads there.
  if (!(end.energy > kMinEnergy && end.energy < kMaxEnergy)) {
    logLambda = std::numeric_limits<G4double>::quiet_NaN();
    return LambdaOf(particle, couple, end.energy);
  }
  const std::size_t bin = GridBin(end.energy, end.bin);
  const G4double fraction = (end.logEnergy - fGrid->LogEnergy(bin)) * fGrid->InverseLogWidth(bin);
  return Table(couple, SpeciesIndex(particle.base), G4EmTable::transportMfp)
    .ValueAtFraction(bin, fraction, end.energy, logLambda);
}

inline G4double G4EmScatteringTables::TransportMeanFreePathAndLog(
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

void G4EmScatteringTables::PrepareMscStep(const G4EmChargedParticle& particle, std::size_t couple,
                                        G4double kineticEnergy, G4double trueStep,
                                        MscStep& step) const
{
  PrepareMscStep(particle, couple, kineticEnergy, GetRange(particle, couple, kineticEnergy),
                 trueStep, step);
}

void G4EmScatteringTables::PrepareMscStep(const G4EmChargedParticle& particle, std::size_t couple,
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
    step.logLambdaStart = logStart;
    return;
  }
  step.lambdaStart = TransportMeanFreePathAndLog(particle, couple, kineticEnergy, logStart);
  step.endEnergy = trueStep >= range ? 0. : EnergyOfRange(particle, couple, range - trueStep);
  step.lambdaEnd = step.endEnergy > 0.
                     ? TransportMeanFreePathAndLog(particle, couple, step.endEnergy, logEnd)
                     : 0.;
  step.logLambdaRatio = logEnd - logStart;
  step.logLambdaStart = logStart;
}

G4double G4EmScatteringTables::TrueToGeomLength(const MscStep& step)
{
  return G4MscModel::TrueToGeomLength(step.trueLength, step.lambdaStart, step.lambdaEnd,
                                      step.logLambdaRatio);
}

G4double G4EmScatteringTables::TrueToGeomLength(const G4EmChargedParticle& particle,
                                              std::size_t couple, G4double kineticEnergy,
                                              G4double trueStep) const
{
  MscStep step;
  PrepareMscStep(particle, couple, kineticEnergy, trueStep, step);
  return TrueToGeomLength(step);
}

G4double G4EmScatteringTables::GeomToTrueLength(const G4EmChargedParticle& particle,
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
[[gnu::noinline]] void G4EmScatteringTables::ShortenToEndOfRange(const G4EmChargedParticle& particle,
                                                             std::size_t couple,
                                                             G4double geomStep,
                                                             MscStep& step) const
{
  const G4double longest = step.trueLength;
  // A step laid out to the end of the range took lambda1 falling to
  // nothing with the residual range: the true length for the shorter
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
[[gnu::noinline, gnu::flatten]] void G4EmScatteringTables::ShortenMscStep(const G4EmChargedParticle& particle,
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
      // The ratio of the two lambda1 by the difference of the logarithms
      // the tables interpolated, as a step that is not ended early takes it:
      // a logarithm less on nearly every step through a voxel grid.
      G4double logEnd;
      step.lambdaEnd = LambdaNearStart(particle, couple, end, logEnd);
      step.logLambdaRatio = logEnd - step.logLambdaStart;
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

namespace
{
// The step's mean scattering strength is the mean of 1/lambda1 over its
// true length. 1/lambda1 bends sharply as the electron slows (as E^-2 near
// 1 MeV), so a trapezoid of its end values scatters a step that loses a
// fifth of its energy 2.5 % too much and short steps reach deeper than long
// ones. The residual range falls exactly linearly along the step, and
// lambda1 follows a power of it closely (its exponent changes slowly with
// energy): through the two end values, lambda1 = lambda1Start q^b with
// q = 1 - s/R, whose mean of 1/lambda1 over the step is
//   (1/lambda1Start) (1 - q/x) / ((1 - b)(1 - q)),  x = lambda1End/lambda1Start = q^b.
// It gives the step's tau, t times that mean: a product, with no division
// after the series for the scattering to wait on.
G4double StepTau(const G4EmScatteringTables::MscStep& step)
{
  const G4double lost = step.trueLength / step.range;  // 1 - q
  const G4double logX = std::isnan(step.logLambdaRatio)
                          ? std::log(step.lambdaEnd / step.lambdaStart)
                          : step.logLambdaRatio;
  const G4double startTau = step.trueLength / step.lambdaStart;
  if (!(lost > 1e-6) || !(logX < 0.)) return 0.5 * (startTau + step.trueLength / step.lambdaEnd);
  // Every electron step takes this: series where steps keep to a quarter
  // of the range and b stays near 1 (relative error below 2e-6), the
  // library beyond. slope = -ln q / (1 - q). From a quarter on, q and
  // e^c - 1 lose no digits worth keeping (q is exact from a half on), and
  // the library's log and exp answer in about two thirds of the time its
  // log1p and expm1 take.
  // The series are summed in pairs of terms (see G4EmLogExp): the step's
  // scattering waits on them.
  const G4double lost2 = lost * lost;
  const G4double slope =
    lost < 0.25
      ? ((1. + lost * (1. / 2)) + lost2 * (1. / 3 + lost * (1. / 4))) +
          (lost2 * lost2) * ((1. / 5 + lost * (1. / 6)) + lost2 * (1. / 7 + lost * (1. / 8)))
      : -std::log(1. - lost) / lost;
  // c = (1 - b) ln q; the mean is (e^c - 1)/c times -ln q/(1 - q).
  const G4double c = -lost * slope - logX;
  const G4double c2 = c * c;
  const G4double growth =
    std::abs(c) < 0.25
      ? ((1. + c * (1. / 2)) + c2 * (1. / 6 + c * (1. / 24))) +
          (c2 * c2) * (1. / 120 + c * (1. / 720))
      : (G4Exp(c) - 1.) / c;
  return startTau * (slope * growth);
}
}  // namespace

void G4EmScatteringTables::SampleScattering(const G4EmChargedParticle& particle,
                                          std::size_t couple, G4double kineticEnergy,
                                          G4double trueStep, G4double geomStep,
                                          G4double safety, G4ThreeVector& direction,
                                          G4ThreeVector& displacement) const
{
  MscStep step;
  PrepareMscStep(particle, couple, kineticEnergy, trueStep, step);
  SampleScattering(particle, couple, step, geomStep, safety, direction, displacement);
}

void G4EmScatteringTables::SampleScattering(const G4EmChargedParticle& particle,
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
  // A particle that stops within the step scatters as at its start, the end
  // being singular.
  const G4double tau =
    step.endEnergy > 0. ? StepTau(step) : step.trueLength / step.lambdaStart;
  // Only a mixed step's hard collisions take the limit: a step of a good
  // part of lambda1 (about half of all electron steps) makes one Wentzel
  // deflection without it.
  G4double electronLimit = 1.;
  G4MscModel::MixedIntegrals integrals;
  const G4MscModel::MixedIntegrals* tabulated = nullptr;
  if (G4MscModel::IsMixedTau(tau)) {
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
  fMscModel.SampleScatteringOfTau(step.energy, particle.mass,
                                  particle.charge < 0. ? -charge : charge, step.trueLength, tau,
                                  material, safety, direction, displacement, electronLimit,
                                  tabulated);
}

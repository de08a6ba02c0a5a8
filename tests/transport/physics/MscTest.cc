#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EmTestSupport.hh"
#include "G4EmLogExp.hh"
#include "G4MottCorrection.hh"
#include "G4MscModel.hh"
#include "Randomize.hh"

TEST(MultipleScattering, HighlandWidthOfA200MeVProtonThrough1cmOfWater)
{
  G4Random::setTheSeed(4242);
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4double t = 200. * MeV;
  const G4double step = 1. * cm;
  const G4double geom = tables.TrueToGeomLength(EmTest::Proton(), EmTest::kWater, t, step);
  const int n = 200000;
  G4double sum2 = 0.;
  for (int i = 0; i < n; ++i) {
    G4ThreeVector dir(0., 0., 1.);
    G4ThreeVector displacement;
    tables.SampleScattering(EmTest::Proton(), EmTest::kWater, t, step, geom, kInfinity, dir,
                            displacement);
    const G4double projected = std::atan2(dir.x(), dir.z());
    sum2 += projected * projected;
  }
  const G4double theta0 = std::sqrt(sum2 / n);
  EmTest::RecordFigure("theta0_mrad", theta0 / 1e-3);
  EXPECT_NEAR(theta0 / 5.63e-3, 1., 0.11) << theta0;
}

TEST(MultipleScattering, ElectronMeanCosineFollowsTheTransportMeanFreePath)
{
  G4Random::setTheSeed(31337);
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4double t = 2. * MeV;
  const G4double lambda1 = tables.GetTransportMeanFreePath(EmTest::Electron(), EmTest::kWater, t);
  ASSERT_GT(lambda1, 0.);
  // Geometrical and true lengths convert both ways, also over steps that
  // slow the electron a lot (half of lambda1 is 3/4 of its range here).
  for (G4double fraction : {0.01, 0.1, 0.5}) {
    const G4double step = fraction * lambda1;
    const G4double geom = tables.TrueToGeomLength(EmTest::Electron(), EmTest::kWater, t, step);
    EXPECT_LT(geom, step);
    EXPECT_NEAR(tables.GeomToTrueLength(EmTest::Electron(), EmTest::kWater, t, geom) / step, 1., 1e-3)
      << fraction;
  }
  for (G4double fraction : {0.01, 0.3, 2.}) {
    const G4double step = fraction * lambda1;
    const G4double geom = G4MscModel::TrueToGeomLength(step, lambda1, lambda1);
    const int n = 100000;
    G4double sumCos = 0.;
    G4double sumCos2 = 0.;
    const G4double safety = 0.05 * step;
    for (int i = 0; i < n; ++i) {
      G4ThreeVector dir(0., 0., 1.);
      G4ThreeVector displacement;
      // A fixed lambda1: the particle is not slowed here.
      tables.GetMscModel().SampleScattering(t, CLHEP::electron_mass_c2, -1., step, geom, lambda1,
                                            EmTest::Material(EmTest::kWater), safety, dir,
                                            displacement);
      ASSERT_LE(displacement.mag(), safety * (1. + 1e-12));
      EXPECT_NEAR(displacement.dot(G4ThreeVector(0., 0., 1.)), 0., 1e-12);
      sumCos += dir.z();
      sumCos2 += dir.z() * dir.z();
    }
    const G4double mean = sumCos / n;
    const G4double sigma = std::sqrt((sumCos2 / n - mean * mean) / n);
    EXPECT_NEAR(mean, std::exp(-fraction), 5. * sigma + 1e-4) << fraction;
  }
}

// A step beyond the mixed sampling's reach takes one Wentzel deflection whose
// screening A is read from a table in tau = t / lambda1. Its mean must be
// the Goudsmit-Saunderson one, <mu> = (1 - exp(-tau)) / 2, from the shortest
// such step to the end of the table (where A is some 1600 and the mean's
// deficit from 1/2 is 1e-4): the deficit, worked out here in extended
// precision, within 1e-9 of exp(-tau) / 2. Past the table there is none.
TEST(MultipleScattering, WentzelScreeningOfALongStepGivesTheExactMean)
{
  const G4MscModel& model = EmTest::Tables().GetMscModel();
  G4double worst = 0.;
  for (G4double tau = G4MscModel::kMaxMixedTau; tau < 8.517; tau += 0.000731) {
    const long double a = model.WentzelScreeningOfStep(tau);
    ASSERT_GT(a, 0.) << tau;
    const long double deficit = 0.5L - a * ((1.L + a) * std::log1p(1.L / a) - 1.L);
    const G4double error = static_cast<G4double>(std::abs(deficit / (0.5L * std::exp(-tau)) - 1.L));
    EXPECT_LT(error, 1e-9) << "tau " << tau;
    worst = std::max(worst, error);
  }
  EmTest::RecordFigure("worst_relative_error_of_the_mean_deficit", worst);
  EXPECT_LT(model.WentzelScreeningOfStep(0.49), 0.);
  EXPECT_LT(model.WentzelScreeningOfStep(8.52), 0.);
}

// The azimuth of an electron's deflection is uniform and its direction stays
// a unit vector: one deflection of the whole step (beyond half of lambda1)
// shows the sampled azimuth itself, a mixed step the turn of several.
TEST(MultipleScattering, ElectronDeflectionAzimuthIsUniform)
{
  G4Random::setTheSeed(2718);
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4double t = 2. * MeV;
  const G4double lambda1 = tables.GetTransportMeanFreePath(EmTest::Electron(), EmTest::kWater, t);
  for (G4double fraction : {0.05, 2.}) {
    const G4double step = fraction * lambda1;
    const G4double geom = G4MscModel::TrueToGeomLength(step, lambda1, lambda1);
    constexpr int bins = 24;
    constexpr int n = 240000;
    std::vector<int> counts(bins, 0);
    G4double worstNorm = 0.;
    for (int i = 0; i < n; ++i) {
      G4ThreeVector dir(0., 0., 1.);
      G4ThreeVector displacement;
      tables.GetMscModel().SampleScattering(t, CLHEP::electron_mass_c2, -1., step, geom, lambda1,
                                            EmTest::Material(EmTest::kWater), kInfinity, dir,
                                            displacement);
      worstNorm = std::max(worstNorm, std::abs(dir.mag2() - 1.));
      const G4double phi = std::atan2(dir.y(), dir.x()) + CLHEP::pi;
      ++counts[std::min(bins - 1, static_cast<int>(phi / CLHEP::twopi * bins))];
    }
    EXPECT_LT(worstNorm, 1e-14) << fraction;
    const G4double expected = static_cast<G4double>(n) / bins;
    G4double chi2 = 0.;
    for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
    // 23 degrees of freedom: 0.1 % of uniform samples exceed 49.7.
    EXPECT_LT(chi2, 49.7) << fraction;
  }
}

// The lateral displacement over one electron step and its correlation with
// the direction, against the moments of the transport equation (H. W.
// Lewis, Phys. Rev. 78 (1950) 526) for a fixed lambda1:
//   <u_x^2> = (1 - exp(-G2 s)) / 3,
//   d<x u_x>/ds = <u_x^2> - G1 <x u_x>,   d<x^2>/ds = 2 <x u_x>,
// with G1 = 1/lambda1 and G2 / G1 that of the screened Rutherford law.
// A displacement bounded by the mean geometrical length loses a third of
// <x^2> on these steps.
TEST(MultipleScattering, ElectronStepDisplacementFollowsLewisMoments)
{
  G4Random::setTheSeed(2718);
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4Material* water = EmTest::Material(EmTest::kWater);
  for (G4double energy : {1. * MeV, 4. * MeV, 10. * MeV}) {
    const G4double lambda1 =
      tables.GetTransportMeanFreePath(EmTest::Electron(), EmTest::kWater, energy);
    // Moliere's screening of water (elements weighted by n Z (Z + 1) in its
    // logarithm), and G2 / G1 = 3 (1 - <mu^2> / <mu>) over the law
    // (R(mu) + sum n Z / sum n Z^2) / (mu + A)^2: the nuclei's with their
    // Mott factor R (of the nuclei's mean charge sum n Z^3 / sum n Z^2),
    // the atomic electrons' without.
    const G4double p2 = energy * (energy + 2. * CLHEP::electron_mass_c2);
    const G4double beta2 = p2 / sqr(energy + CLHEP::electron_mass_c2);
    G4double weight = 0., logA = 0.;
    for (G4double z : {1., 1., 8.}) {
      const G4double aTF = 0.88534 * CLHEP::Bohr_radius / std::cbrt(z);
      const G4double a = sqr(CLHEP::hbarc / aTF) / (4. * p2) *
                         (1.13 + 3.76 * sqr(CLHEP::fine_structure_const * z) / beta2);
      weight += z * (z + 1.);
      logA += z * (z + 1.) * std::log(a);
    }
    const G4double a = std::exp(logA / weight);
    const G4MottCorrection mott(beta2, (1. + 1. + 512.) / (1. + 1. + 64.), false);
    const G4double electrons = (1. + 1. + 8.) / (1. + 1. + 64.);
    // The moments by the trapezoid rule in ln mu.
    G4double mu1 = 0., mu2 = 0.;
    const int points = 40000;
    const G4double from = std::log(1e-16), width = -from / points;
    for (int i = 0; i <= points; ++i) {
      const G4double mu = std::exp(from + i * width);
      const G4double law = (mott.Ratio(mu) + electrons) / sqr(mu + a) * mu * width *
                           (i == 0 || i == points ? 0.5 : 1.);
      mu1 += mu * law;
      mu2 += mu * mu * law;
    }
    const G4double g1 = 1. / lambda1;
    const G4double g2 = 3. * g1 * (1. - mu2 / mu1);
    for (G4double tau : {0.02, 0.1, 0.3}) {
      const G4double step = tau * lambda1;
      // The moment equations, integrated along the step.
      G4double xu = 0., x2 = 0.;
      const int slices = 20000;
      const G4double ds = step / slices;
      for (int i = 0; i < slices; ++i) {
        const G4double s = (i + 0.5) * ds;
        const G4double u2 = -std::expm1(-g2 * s) / 3.;
        x2 += 2. * (xu + 0.5 * ds * (u2 - g1 * xu)) * ds;
        xu += (u2 - g1 * xu) * ds;
      }
      const G4double u2 = -std::expm1(-g2 * step) / 3.;
      const G4double geom = G4MscModel::TrueToGeomLength(step, lambda1, lambda1);
      const int n = 200000;
      G4double sumU2 = 0., sumXU = 0., sumX2 = 0.;
      for (int i = 0; i < n; ++i) {
        G4ThreeVector dir(0., 0., 1.);
        G4ThreeVector displacement;
        tables.GetMscModel().SampleScattering(energy, CLHEP::electron_mass_c2, -1., step, geom,
                                              lambda1, water, kInfinity, dir, displacement);
        sumU2 += 0.5 * (sqr(dir.x()) + sqr(dir.y()));
        sumXU += 0.5 * (displacement.x() * dir.x() + displacement.y() * dir.y());
        sumX2 += 0.5 * displacement.perp2();
      }
      const std::string name = std::to_string(static_cast<int>(energy / MeV)) + " MeV, step " +
                               std::to_string(tau) + " lambda1";
      EXPECT_NEAR(sumU2 / n / u2, 1., 0.03) << name;
      EXPECT_NEAR(sumXU / n / xu, 1., 0.04) << name;
      EXPECT_NEAR(sumX2 / n / x2, 1., 0.05) << name;
    }
  }
}

TEST(MultipleScattering, StepLimitNearBoundaries)
{
  // 4 % of the larger of range and lambda1, unless the safety allows more.
  EXPECT_DOUBLE_EQ(G4MscModel::TruePathLengthLimit(10. * mm, 2. * mm, 0.), 0.4 * mm);
  EXPECT_DOUBLE_EQ(G4MscModel::TruePathLengthLimit(1. * mm, 5. * mm, 0.), 0.2 * mm);
  EXPECT_DOUBLE_EQ(G4MscModel::TruePathLengthLimit(1. * mm, 1. * mm, 1. * mm), 0.6 * mm);
  EXPECT_GT(G4MscModel::TruePathLengthLimit(0., 0., 0.), 0.);
}

TEST(MultipleScattering, TrueAndGeometricalLengthsInvertEachOtherWhileLambda1Falls)
{
  // lambda1 falling by `change` over the step, steps from a small fraction of
  // lambda1 to beyond it: geometrical to true length is the exact inverse.
  const G4double lambda1 = 10. * mm;
  for (G4double change : {0.011, 0.2, 0.6, 0.95, 0.999}) {
    for (G4double fraction : {1e-4, 0.05, 0.5, 3.}) {
      const G4double trueLength = fraction * lambda1;
      const G4double end = lambda1 * (1. - change);
      const G4double geom = G4MscModel::TrueToGeomLength(trueLength, lambda1, end);
      ASSERT_LT(geom, trueLength);
      EXPECT_NEAR(G4MscModel::GeomToTrueLength(geom, lambda1, end) / trueLength, 1., 1e-7)
        << "change " << change << ", step/lambda1 " << fraction;
    }
  }
}

TEST(MultipleScattering, AStepEndedEarlyLiesOnTheCurveItWasLaidOutWith)
{
  // A step laid out over T with lambda1 falling linearly by `change`; the
  // geometry stops it after the straight length of t = part T along the same
  // lambda1: the true length found is t, whichever branch laid the step out
  // (short against lambda1, nearly constant lambda1, a stopping particle).
  const G4double lambda1 = 10. * mm;
  struct Case
  {
    G4double change;
    G4double fraction;  // T / lambda1
  };
  const Case cases[] = {{0.2, 1e-7}, {0.005, 0.05}, {1., 0.5}, {0.2, 1e-4},
                        {0.2, 0.05}, {0.6, 0.5},    {0.95, 3.}, {-0.3, 0.1}};
  for (const Case& c : cases) {
    const G4double trueLength = c.fraction * lambda1;
    const G4double end = c.change >= 1. ? 0. : lambda1 * (1. - c.change);
    for (G4double part : {0.1, 0.5, 0.9, 1.}) {
      const G4double t = part * trueLength;
      G4double geom;
      if (c.fraction < 1e-6) {
        geom = t * (1. - 0.5 * t / lambda1);
      } else if (std::abs(c.change) < 0.01) {
        geom = -lambda1 * std::expm1(-t / lambda1);
      } else {
        geom = G4MscModel::TrueToGeomLength(t, lambda1, lambda1 * (1. - c.change * part));
      }
      EXPECT_NEAR(G4MscModel::TrueLengthAlongStep(geom, trueLength, lambda1, end) / t, 1., 1e-9)
        << "change " << c.change << ", T/lambda1 " << c.fraction << ", part " << part;
    }
  }
}

TEST(MultipleScattering, AStepEndedEarlyFindsItsTrueLengthToTheLastDigits)
{
  // A heavy particle's step is a tiny part of lambda1, an electron's a good
  // part of it, and lambda1 may fall or rise along the step: the true
  // length at which the geometry stops it must match the closed form
  // t = (1 - (1 - alpha nu z)^(1 / nu)) / alpha worked out in extended
  // precision, to the last digits, whichever series or library function
  // the step's numbers call for.
  const G4double lambda1 = 100. * m;
  for (G4double fraction : {2e-6, 1e-5, 1e-4, 1e-3, 0.05, 0.3, 0.49}) {
    for (G4double change : {0.02, 0.1, 0.3, 0.7, -0.07, -0.4}) {
      const G4double trueLength = fraction * lambda1;
      const G4double end = lambda1 * (1. - change);
      const G4double straight = G4MscModel::TrueToGeomLength(trueLength, lambda1, end);
      for (G4double part : {0.01, 0.4, 0.9}) {
        const G4double geom = part * straight;
        const long double alpha = static_cast<long double>(change) / trueLength;
        const long double nu = 1.L + 1.L / (alpha * lambda1);
        const long double inner = -alpha * nu * geom;
        if (!(inner > -1.L)) continue;
        const long double expected = -std::expm1(std::log1p(inner) / nu) / alpha;
        EXPECT_NEAR(G4MscModel::TrueLengthAlongStep(geom, trueLength, lambda1, end) / expected, 1.,
                    1e-14)
          << "T/lambda1 " << fraction << ", change " << change << ", part " << part;
      }
    }
  }
  // lambda1 nearly constant: z = lambda1 (1 - exp(-t / lambda1)).
  for (G4double fraction : {1e-3, 0.3, 2.}) {
    const G4double trueLength = fraction * lambda1;
    for (G4double part : {0.01, 0.4, 0.9}) {
      const G4double geom = part * lambda1 * -std::expm1(-fraction);
      const long double expected = -static_cast<long double>(lambda1) *
                                   std::log1p(-static_cast<long double>(geom) / lambda1);
      EXPECT_NEAR(G4MscModel::TrueLengthAlongStep(geom, trueLength, lambda1, 0.999 * lambda1) /
                    expected,
                  1., 1e-14)
        << "T/lambda1 " << fraction << ", part " << part;
    }
  }
}

TEST(MultipleScattering, AShortenedStepEndsAtTheEnergyTheRangeTablesGive)
{
  // The energy at the end of a step the geometry ended early is worked out
  // from the step's start where the step is short against the range; it
  // must be the inverse range table's answer for what is left of the range
  // but for the last digits, in and out of that shortcut. An electron's
  // lambda1 there is read in the bin that shortcut found: it must be the
  // table's at that energy just as well, and the logarithm of its ratio to
  // the start's, which the step's mean scattering strength takes, that of
  // the two values the step holds.
  const G4EmMaterialTables& tables = EmTest::Tables();
  struct Case
  {
    G4EmChargedParticle particle;
    G4double energy;
  };
  const Case cases[] = {{EmTest::Proton(), 3. * MeV},    {EmTest::Proton(), 100. * MeV},
                        {EmTest::Proton(), 250. * MeV},  {EmTest::Electron(), 0.1 * MeV},
                        {EmTest::Electron(), 2. * MeV},  {EmTest::Electron(), 10. * MeV},
                        {EmTest::Positron(), 1. * MeV}};
  int ratiosKept = 0;
  for (const Case& c : cases) {
    for (std::size_t couple : {EmTest::kWater, EmTest::kLead}) {
      const G4double range = tables.GetRange(c.particle, couple, c.energy);
      for (G4double laidOutPart : {0.02, 0.15, 0.4}) {
        G4EmMaterialTables::MscStep laidOut;
        tables.PrepareMscStep(c.particle, couple, c.energy, range, laidOutPart * range, laidOut);
        const G4double straight = G4EmMaterialTables::TrueToGeomLength(laidOut);
        for (G4double part : {1e-4, 0.3, 0.8}) {
          G4EmMaterialTables::MscStep step = laidOut;
          tables.ShortenMscStep(c.particle, couple, part * straight, step);
          ASSERT_GT(step.endEnergy, 0.);
          // Another range first, so that the table is read anew.
          tables.GetKineticEnergy(c.particle, couple, 0.5 * range);
          const G4double expected =
            tables.GetKineticEnergy(c.particle, couple, range - step.trueLength);
          EXPECT_NEAR(step.endEnergy / expected, 1., 1e-13)
            << c.energy << " MeV, couple " << couple << ", laid out " << laidOutPart
            << ", part " << part;
          if (c.particle.mass < 10. * CLHEP::electron_mass_c2) {
            const G4double lambda =
              tables.GetTransportMeanFreePath(c.particle, couple, step.endEnergy);
            EXPECT_NEAR(step.lambdaEnd / lambda, 1., 1e-14)
              << c.energy << " MeV, couple " << couple << ", laid out " << laidOutPart
              << ", part " << part;
            // Unknown (NaN) where the shortcut did not apply.
            if (!std::isnan(step.logLambdaRatio)) {
              ++ratiosKept;
              EXPECT_NEAR(step.logLambdaRatio, std::log(step.lambdaEnd / step.lambdaStart), 1e-13)
                << c.energy << " MeV, couple " << couple << ", laid out " << laidOutPart
                << ", part " << part;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(ratiosKept, 0);
}

TEST(MultipleScattering, AStepToTheEndOfTheRangeEndedEarlyFindsItsTrueLength)
{
  // A step laid out to the end of the range (lambda1 falling to nothing with
  // the residual range), ended by the geometry: the true length found is
  // the one whose own lambda1 at its end lays the geometrical length out
  // (lambda1 falling linearly over it). Ended where it would have gone
  // anyway, the particle uses all but a sliver of its range: the two
  // curves meet at the end of the range.
  const G4EmMaterialTables& tables = EmTest::Tables();
  for (G4double energy : {30. * keV, 1. * MeV, 10. * MeV}) {
    const G4double range = tables.GetRange(EmTest::Electron(), EmTest::kWater, energy);
    G4EmMaterialTables::MscStep laidOut;
    tables.PrepareMscStep(EmTest::Electron(), EmTest::kWater, energy, range, laidOut);
    ASSERT_EQ(laidOut.endEnergy, 0.);
    const G4double straight = G4EmMaterialTables::TrueToGeomLength(laidOut);
    // Lewis's mean depth with lambda1 proportional to the residual range.
    EXPECT_NEAR(straight / (range / (1. + range / laidOut.lambdaStart)), 1., 1e-12) << energy;
    for (G4double part : {0.01, 0.3, 0.999, 1.}) {
      G4EmMaterialTables::MscStep step = laidOut;
      const G4double geom = part * straight;
      tables.ShortenMscStep(EmTest::Electron(), EmTest::kWater, geom, step);
      if (part == 1.) {
        EXPECT_NEAR(step.trueLength / range, 1., 2e-3) << energy;
        EXPECT_LT(step.endEnergy, 1e-3 * energy) << energy;
        continue;
      }
      ASSERT_GT(step.endEnergy, 0.) << energy << " " << part;
      EXPECT_LT(step.trueLength, range);
      EXPECT_EQ(step.lambdaEnd, tables.GetTransportMeanFreePath(EmTest::Electron(), EmTest::kWater,
                                                                step.endEnergy));
      const G4double along =
        G4MscModel::TrueToGeomLength(step.trueLength, step.lambdaStart, step.lambdaEnd);
      EXPECT_NEAR(along / geom, 1., 1e-6) << energy << " " << part;
    }
  }
}

TEST(MultipleScattering, AzimuthAndPlaceFromOneNumberAreUniformAndIndependent)
{
  // Both come from one random number's bits: each must be uniform, and
  // neither may tell anything of the other (a deflection's azimuth tied to
  // where it happens would skew the displacement within the step).
  G4Random::setTheSeed(2718);
  const int n = 400000;
  constexpr int kCells = 8;
  int counts[kCells][kCells] = {};
  G4double sumPlace = 0.;
  G4double sumPlace2 = 0.;
  G4double sumCos = 0.;
  G4double sumSin = 0.;
  G4double sumPlaceCos = 0.;
  G4double sumPlaceSin = 0.;
  G4double worstNorm = 0.;
  for (int i = 0; i < n; ++i) {
    G4double cosPhi;
    G4double sinPhi;
    G4double place;
    G4MscModel::SampleAzimuthAndPlace(cosPhi, sinPhi, place);
    ASSERT_GT(place, 0.);
    ASSERT_LT(place, 1.);
    worstNorm = std::max(worstNorm, std::abs(cosPhi * cosPhi + sinPhi * sinPhi - 1.));
    sumPlace += place;
    sumPlace2 += place * place;
    sumCos += cosPhi;
    sumSin += sinPhi;
    sumPlaceCos += (place - 0.5) * cosPhi;
    sumPlaceSin += (place - 0.5) * sinPhi;
    const G4double phi = std::atan2(sinPhi, cosPhi) + CLHEP::pi;
    const int a = std::min(kCells - 1, static_cast<int>(phi / CLHEP::twopi * kCells));
    const int b = std::min(kCells - 1, static_cast<int>(place * kCells));
    ++counts[a][b];
  }
  EXPECT_LT(worstNorm, 1e-15);
  // Five standard errors on each moment.
  const G4double error = 5. / std::sqrt(static_cast<G4double>(n));
  EXPECT_NEAR(sumPlace / n, 0.5, error * std::sqrt(1. / 12.));
  EXPECT_NEAR(sumPlace2 / n - sqr(sumPlace / n), 1. / 12., error * 0.075);
  EXPECT_NEAR(sumCos / n, 0., error * std::sqrt(0.5));
  EXPECT_NEAR(sumSin / n, 0., error * std::sqrt(0.5));
  EXPECT_NEAR(sumPlaceCos / n, 0., error * std::sqrt(0.5 / 12.));
  EXPECT_NEAR(sumPlaceSin / n, 0., error * std::sqrt(0.5 / 12.));
  // The joint distribution over an 8 x 8 grid: chi-square of 63 degrees of
  // freedom, far below its 1e-6 quantile (about 125).
  const G4double expected = static_cast<G4double>(n) / (kCells * kCells);
  G4double chi2 = 0.;
  for (const auto& row : counts) {
    for (int count : row) chi2 += sqr(count - expected) / expected;
  }
  EXPECT_LT(chi2, 125.);

  // And they are the number's own: the top 26 bits j give the azimuth
  // 2 pi (j + 1/2) / 2^26 (its cosine and sine to 3e-16, two units of the
  // last place of 1), the rest the place.
  G4double worstCos = 0.;
  G4double worstSin = 0.;
  for (long seed = 1; seed <= 20000; ++seed) {
    G4Random::setTheSeed(seed);
    G4double cosPhi;
    G4double sinPhi;
    G4double place;
    G4MscModel::SampleAzimuthAndPlace(cosPhi, sinPhi, place);
    G4Random::setTheSeed(seed);
    const G4double scaled = G4UniformRand() * 0x1.0p26;
    const G4double j = std::floor(scaled);
    const long double phi = 2.L * 3.14159265358979323846264338327950288L * (j + 0.5L) / 0x1.0p26L;
    ASSERT_EQ(place, scaled - j);
    worstCos = std::max(worstCos, static_cast<G4double>(std::abs(cosPhi - std::cos(phi))));
    worstSin = std::max(worstSin, static_cast<G4double>(std::abs(sinPhi - std::sin(phi))));
  }
  EXPECT_LT(worstCos, 3e-16);
  EXPECT_LT(worstSin, 3e-16);
}

// Protons through water cut into steps of 10, 1 and 0.1 mm: the spread after
// the slab is the same whatever the steps, and Highland's with the
// scattering integral over the slab (1 cm at 200 MeV: 5.63 mrad).
TEST(MultipleScattering, ProtonSpreadDoesNotDependOnTheSteps)
{
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4EmChargedParticle proton = EmTest::Proton();
  const G4double mass = proton.mass;
  auto pBeta = [mass](G4double t) { return t * (t + 2. * mass) / (t + mass); };
  struct Case
  {
    G4double energy;
    G4double thickness;
  };
  for (const Case& c : {Case{200. * MeV, 1. * cm}, Case{100. * MeV, 7. * cm}}) {
    // Highland over the slab, 1/(p beta)^2 integrated along the slowing.
    const G4double x0 = EmTest::Material(EmTest::kWater)->GetRadlen();
    const G4double range0 = tables.GetRange(proton, EmTest::kWater, c.energy);
    G4double integral = 0.;
    const int slices = 1000;
    for (int i = 0; i < slices; ++i) {
      const G4double s = (i + 0.5) * c.thickness / slices;
      const G4double t = tables.GetKineticEnergy(proton, EmTest::kWater, range0 - s);
      integral += c.thickness / slices / (x0 * sqr(pBeta(t)));
    }
    const G4double tEnd = tables.GetKineticEnergy(proton, EmTest::kWater, range0 - c.thickness);
    const G4double beta2End = tEnd * (tEnd + 2. * mass) / sqr(tEnd + mass);
    const G4double highland = 13.6 * MeV * std::sqrt(integral) *
                              (1. + 0.038 * std::log(c.thickness / x0 / beta2End));

    std::vector<G4double> widths;
    for (G4double stepLength : {10. * mm, 1. * mm, 0.1 * mm}) {
      G4Random::setTheSeed(2468);
      const int n = stepLength < 1. * mm ? 8000 : 20000;
      G4double sum2 = 0.;
      for (int k = 0; k < n; ++k) {
        G4MscModel::HeavyPath path;
        G4ThreeVector dir(0., 0., 1.);
        G4double energy = c.energy;
        for (G4double done = 0.; done < c.thickness * (1. - 1e-9);) {
          const G4double t = std::min(stepLength, c.thickness - done);
          G4EmMaterialTables::MscStep step;
          tables.PrepareMscStep(proton, EmTest::kWater, energy, t, step);
          G4ThreeVector displacement;
          tables.SampleScattering(proton, EmTest::kWater, step,
                                  G4EmMaterialTables::TrueToGeomLength(step), kInfinity, dir,
                                  displacement, &path);
          energy = step.endEnergy;
          done += t;
        }
        sum2 += sqr(std::atan2(dir.x(), dir.z())) + sqr(std::atan2(dir.y(), dir.z()));
      }
      widths.push_back(std::sqrt(sum2 / (2. * n)));
    }
    EmTest::RecordFigure("highland_mrad_" + std::to_string(static_cast<int>(c.energy / MeV)),
                         highland / 1e-3);
    for (std::size_t i = 0; i < widths.size(); ++i) {
      EmTest::RecordFigure(
        "theta0_mrad_" + std::to_string(static_cast<int>(c.energy / MeV)) + "_" + std::to_string(i),
        widths[i] / 1e-3);
      EXPECT_NEAR(widths[i] / widths[0], 1., 0.02) << c.energy << " MeV, step " << i;
      EXPECT_NEAR(widths[i] / highland, 1., 0.11) << c.energy << " MeV, step " << i;
    }
  }
}

// The deflections take cos and sin of small angles from their series: they
// must agree with the library's to the last bit or one off, on both sides
// of where the series hands over and up to pi.
TEST(MultipleScattering, CosineAndSineOfAnAngleAreTheLibrarysToTheLastBit)
{
  const auto ulps = [](G4double value, G4double reference) {
    if (value == reference) return 0.;
    const G4double ulp = std::nextafter(std::abs(reference), 2.) - std::abs(reference);
    return std::abs(value - reference) / ulp;
  };
  std::vector<G4double> angles = {0., 1e-300, 1e-9, 1e-3, 0.00999, 0.01, 0.1, 0.19999999,
                                  0.2, 0.7, 1.5707963, 3., CLHEP::pi};
  G4Random::setTheSeed(99);
  for (int i = 0; i < 200000; ++i) angles.push_back(0.2 * G4UniformRand());
  G4double worstCos = 0.;
  G4double worstSin = 0.;
  for (G4double theta : angles) {
    G4double c = 0.;
    G4double s = 0.;
    G4MscModel::CosSinOfAngle(theta, c, s);
    worstCos = std::max(worstCos, ulps(c, std::cos(theta)));
    worstSin = std::max(worstSin, ulps(s, std::sin(theta)));
    ASSERT_GE(s, 0.) << theta;
  }
  EXPECT_LE(worstCos, 1.);
  EXPECT_LE(worstSin, 1.);
}

// A mixed step's soft part takes ln(1 + x) (x = mu_c / A, from 0 to some
// 1e6) and 1 - exp(-y) (y below 1/2) without the library: against the
// exact value (worked out in extended precision), across where their forms
// hand over, the logarithm within two units of the last place beyond 0.2
// and four below (the library's within one; 9e-16 is far below anything
// the soft deflection's mean shows), the exponential within two.
TEST(MultipleScattering, MixedStepLogarithmAndExponentialAreExactToTheLastDigits)
{
  const auto ulps = [](G4double value, long double exact) {
    const auto reference = static_cast<G4double>(exact);
    const G4double ulp = std::nextafter(std::abs(reference), 2. * std::abs(reference) + 1.) -
                         std::abs(reference);
    return static_cast<G4double>(std::abs(value - exact) / ulp);
  };
  std::vector<G4double> xs = {0., 1e-300, 1e-12, 0.19999999999, 0.2, 0.20000000001, 0.41421356,
                              0.41421357, 1., 3., 1e3, 4096., 1e10, 1e200};
  G4Random::setTheSeed(77);
  for (int i = 0; i < 200000; ++i) xs.push_back(std::exp(-30. + 45. * G4UniformRand()));
  G4double worstLog = 0.;
  for (G4double x : xs) {
    const G4double error =
      ulps(G4EmLogExp::Log1pOfPositive(x), std::log1p(static_cast<long double>(x)));
    EXPECT_LE(error, x > 0.2 ? 2. : 4.) << x;
    worstLog = std::max(worstLog, error);
  }
  G4double worstExp = 0.;
  std::vector<G4double> ys = {0., 1e-300, 1e-9, 0.0624999999, 0.0625, 0.0625000001, 0.3, 0.5};
  for (int i = 0; i < 200000; ++i) ys.push_back(0.5 * G4UniformRand());
  for (G4double y : ys) {
    const G4double error =
      ulps(G4EmLogExp::OneMinusExpOfMinus(y), -std::expm1(-static_cast<long double>(y)));
    EXPECT_LE(error, 2.) << y;
    worstExp = std::max(worstExp, error);
  }
  EmTest::RecordFigure("worst_ulps_log1p", worstLog);
  EmTest::RecordFigure("worst_ulps_one_minus_exp", worstExp);
}

TEST(MultipleScattering, MottFactorTransportIntegralAndBound)
{
  // The closed forms (and their series for wide screening) against the
  // integral done by quadrature in ln mu, for electrons and positrons on
  // light and heavy nuclei; the bound holds the factor everywhere.
  struct Case
  {
    G4double beta2;
    G4double z;
    G4bool positron;
  };
  const Case cases[] = {{0.9, 8., false}, {0.3, 8., true}, {0.99, 82., false}, {0.5, 29., true}};
  for (const Case& c : cases) {
    const G4MottCorrection mott(c.beta2, c.z, c.positron);
    for (G4double a : {1e-9, 1e-4, 0.3, 20., 60., 1e3}) {
      G4double sum = 0.;
      const int points = 40000;
      const G4double from = std::log(1e-18), width = -from / points;
      for (int i = 0; i <= points; ++i) {
        const G4double mu = std::exp(from + i * width);
        sum += mu * mu * mott.Ratio(mu) / sqr(mu + a) * width * (i == 0 || i == points ? 0.5 : 1.);
      }
      EXPECT_NEAR(mott.TransportIntegral(a) / sum, 1., 1e-6) << c.z << " " << a;
    }
    for (G4double mu = 0.; mu <= 1.; mu += 0.001) EXPECT_LE(mott.Ratio(mu), mott.Max() + 1e-12);
    if (c.positron) {
      EXPECT_DOUBLE_EQ(mott.Max(), 1.);
    }
    EXPECT_DOUBLE_EQ(mott.Ratio(0.), 1.);
  }
  // No correction: Rutherford's integral.
  EXPECT_DOUBLE_EQ(G4MottCorrection().TransportIntegral(0.01), std::log1p(100.) - 1. / 1.01);
}

// Over a step that slows the electron, the mean cosine is
// exp(-integral of ds / lambda1(E(s))), the energy following the range
// table along the step. The mean of 1/lambda1 taken from its two end values
// as a trapezoid overshoots that integral by 2-3 % on steps of a quarter of
// the range, which shortened the depth doses of electron beams.
TEST(MultipleScattering, ASlowingStepScattersByTheIntegralOfOneOverLambda1)
{
  G4Random::setTheSeed(4242);
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4EmChargedParticle electron = EmTest::Electron();
  const struct
  {
    G4double energy;
    G4double rangeFraction;
  } cases[] = {{0.1 * MeV, 0.25}, {1. * MeV, 0.25}, {10. * MeV, 0.25}};
  for (const auto& c : cases) {
    const G4double range = tables.GetRange(electron, EmTest::kWater, c.energy);
    const G4double step = c.rangeFraction * range;
    const int slices = 4000;
    G4double integral = 0.;
    for (int i = 0; i < slices; ++i) {
      const G4double energy =
        tables.GetKineticEnergy(electron, EmTest::kWater, range - (i + 0.5) * step / slices);
      integral += step / slices / tables.GetTransportMeanFreePath(electron, EmTest::kWater, energy);
    }
    const G4double geom = tables.TrueToGeomLength(electron, EmTest::kWater, c.energy, step);
    const int n = 400000;
    G4double sumCos = 0.;
    G4double sumCos2 = 0.;
    for (int i = 0; i < n; ++i) {
      G4ThreeVector dir(0., 0., 1.);
      G4ThreeVector displacement;
      tables.SampleScattering(electron, EmTest::kWater, c.energy, step, geom, 0., dir,
                              displacement);
      sumCos += dir.z();
      sumCos2 += dir.z() * dir.z();
    }
    const G4double mean = sumCos / n;
    const G4double sigma = std::sqrt((sumCos2 / n - mean * mean) / n);
    EmTest::RecordFigure("slowing_step_scattering_ratio_" + std::to_string(c.energy / keV),
                         -std::log(mean) / integral);
    // 1 % of the integral, beside the statistics.
    EXPECT_NEAR(mean, std::exp(-integral), 4. * sigma + 0.01 * integral * mean)
      << c.energy / MeV << " MeV: integral " << integral << ", scattered as " << -std::log(mean);
  }
}

// The depth an electron beam reaches rests on the shape of each step's
// deflection as well as on its mean: a mixed step must give the second
// Legendre moment of the Goudsmit-Saunderson distribution,
// <P2> = exp(-t / lambda2), as it gives <P1> = exp(-t / lambda1). lambda1 /
// lambda2 comes here from the cross section the tables are built from
// (screened Rutherford on each element with Moliere's screening, Mott's
// factor on the nuclei, the atomic electrons up to the delta-ray limit),
// by quadrature; the sampling takes a compound's mean screening and splits
// the collisions into soft and hard ones, neither of which this repeats.
TEST(MultipleScattering, AMixedStepGivesTheSecondMomentOfItsCrossSection)
{
  G4Random::setTheSeed(2718);
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4Material* water = EmTest::Material(EmTest::kWater);
  const G4double deltaCut = 277.6 * keV;  // the tables' electron threshold in water
  for (G4double energy : {1. * MeV, 10. * MeV}) {
    const G4double p2 = energy * (energy + 2. * CLHEP::electron_mass_c2);
    const G4double beta2 = p2 / sqr(energy + CLHEP::electron_mass_c2);
    const G4double muE = G4MscModel::ElectronScatteringLimit(energy, deltaCut, false);
    // sum_i n_i int (1 - P_l(1 - 2 mu)) (Z^2 R(mu) + Z [mu < mu_e]) / (mu + A_i)^2 dmu
    const auto moment = [&](int l) {
      G4double sum = 0.;
      for (std::size_t i = 0; i < water->GetNumberOfElements(); ++i) {
        const G4double z = water->GetElement(static_cast<G4int>(i))->GetZ();
        const G4double aTF = 0.88534 * CLHEP::Bohr_radius / std::cbrt(z);
        const G4double alphaZ = CLHEP::fine_structure_const * z;
        const G4double a =
          sqr(CLHEP::hbarc) / (4. * p2 * aTF * aTF) * (1.13 + 3.76 * alphaZ * alphaZ / beta2);
        const G4MottCorrection mott(beta2, z, false);
        const int points = 100000;
        const G4double from = std::log(1e-6 * a), width = -from / points;
        for (int k = 0; k <= points; ++k) {
          const G4double mu = std::exp(from + k * width);
          const G4double c = 1. - 2. * mu;
          const G4double weight = l == 1 ? 1. - c : 1.5 * (1. - c * c);
          const G4double law = (z * z * mott.Ratio(mu) + (mu < muE ? z : 0.)) / sqr(mu + a);
          sum += (k == 0 || k == points ? 0.5 : 1.) *
                 water->GetVecNbOfAtomsPerVolume()[i] * weight * law * mu * width;
        }
      }
      return sum;
    };
    const G4double ratio = moment(2) / moment(1);  // lambda1 / lambda2
    const G4double lambda1 =
      tables.GetTransportMeanFreePath(EmTest::Electron(), EmTest::kWater, energy);
    for (G4double tau : {0.02, 0.1, 0.45}) {
      // P2 of the deflection, with its statistical error.
      std::vector<G4double> p2s(400000);
      for (G4double& p : p2s) {
        G4ThreeVector dir(0., 0., 1.);
        G4ThreeVector displacement;
        tables.GetMscModel().SampleScattering(energy, CLHEP::electron_mass_c2, -1.,
                                              tau * lambda1, tau * lambda1, lambda1, water,
                                              kInfinity, dir, displacement, muE);
        p = 0.5 * (3. * dir.z() * dir.z() - 1.);
      }
      const auto n = static_cast<G4double>(p2s.size());
      G4double mean = 0.;
      for (G4double p : p2s) mean += p / n;
      G4double variance = 0.;
      for (G4double p : p2s) variance += sqr(p - mean) / n;
      const G4double sigma = std::sqrt(variance / n);
      const G4double expected = std::exp(-tau * ratio);
      EXPECT_NEAR(1. - mean, 1. - expected, 4. * sigma + 0.01 * (1. - expected))
        << energy / MeV << " MeV, tau " << tau << ", lambda1 / lambda2 " << ratio;
    }
  }
}

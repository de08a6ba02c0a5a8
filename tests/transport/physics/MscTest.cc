#include <gtest/gtest.h>

#include <cmath>

#include "EmTestSupport.hh"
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

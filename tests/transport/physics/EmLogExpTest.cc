#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "EmTestSupport.hh"
#include "G4EmLogExp.hh"
#include "Randomize.hh"

// ln z from the arcs without the library: against the exact value (worked
// out in extended precision) within two units of the last place, four
// within 0.2 of 1 (the series ln(1 + x) takes there), across the arcs'
// seams, over the whole range of normal numbers and at the ends where the
// library takes over.
TEST(EmLogExp, LogarithmOfAPositiveNumberIsExactToTheLastDigits)
{
  std::vector<G4double> zs = {DBL_MIN, 0x1.0p-1022 * 1.5, 1e-300, 1e-20, 0.5, 0.70710678118654752,
                              0.70710678118654746, 1. - DBL_EPSILON, 1., 1. + DBL_EPSILON, 2.,
                              3.5, 1e10, 9.99e299, 1e300, DBL_MAX, DBL_TRUE_MIN};
  G4Random::setTheSeed(4711);
  for (int i = 0; i < 200000; ++i) zs.push_back(std::exp(-700. + 1390. * G4UniformRand()));
  for (int i = 0; i < 20000; ++i) zs.push_back(1. + 1e-3 * (G4UniformRand() - 0.5));
  G4double worst = 0.;
  for (G4double z : zs) {
    const long double exact = std::log(static_cast<long double>(z));
    const auto reference = static_cast<G4double>(exact);
    const G4double value = G4EmLogExp::LogOfPositive(z);
    if (reference == 0.) {
      EXPECT_EQ(value, 0.) << z;
      continue;
    }
    const G4double ulp =
      std::nextafter(std::abs(reference), 2. * std::abs(reference) + 1.) - std::abs(reference);
    const auto error = static_cast<G4double>(std::abs(value - exact) / ulp);
    EXPECT_LE(error, std::abs(z - 1.) < 0.2 ? 4. : 2.) << z;
    worst = std::max(worst, error);
  }
  EmTest::RecordFigure("worst_ulps_log", worst);
}

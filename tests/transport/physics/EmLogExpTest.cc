#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "EmTestSupport.hh"
#include "G4EmLogExp.hh"
#include "Randomize.hh"

// The coarse logarithm stays within its bound of ln z (worked out in
// extended precision; the exponent's share rounds to the last place of
// ln z) over the whole range of normal numbers, at 1, and on both sides of
// the seams where the mantissa's range hands over.
TEST(EmLogExp, CoarseLogarithmStaysWithinItsBound)
{
  std::vector<G4double> zs = {DBL_MIN, 1e-300, 1e-20, 0.5, 0.70710678118654746,
                              0.70710678118654757, 1. - DBL_EPSILON, 1., 1. + DBL_EPSILON,
                              1.4142135623730949, 1.4142135623730951, 2., 1e10, 1e300, DBL_MAX};
  G4Random::setTheSeed(4711);
  for (int i = 0; i < 200000; ++i) zs.push_back(std::exp(-700. + 1400. * G4UniformRand()));
  G4double worst = 0.;
  for (G4double z : zs) {
    const auto error = static_cast<G4double>(
      std::abs(G4EmLogExp::LogCoarse(z) - std::log(static_cast<long double>(z))));
    EXPECT_LE(error, 6e-11 + 4e-16 * std::abs(std::log(z))) << z;
    worst = std::max(worst, error);
  }
  EmTest::RecordFigure("worst_error_coarse_log", worst);
}

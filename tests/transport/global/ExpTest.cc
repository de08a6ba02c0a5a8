#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "G4Exp.hh"

namespace
{
// Distance in units in the last place between two finite doubles of one sign.
std::int64_t UlpDistance(double a, double b)
{
  std::int64_t ia;
  std::int64_t ib;
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  return ia > ib ? ia - ib : ib - ia;
}
}  // namespace

// The interpolation of every table rests on it: it must agree with the
// library's exp to the last bit or one off, across the whole range and at the
// seams of its reduction (multiples of ln2/64, where the table index turns).
TEST(Exp, AgreesWithTheLibraryToOneUlp)
{
  std::int64_t worst = 0;
  for (double x = -700.; x <= 700.; x += 0.000731) {
    worst = std::max(worst, UlpDistance(G4Exp(x), std::exp(x)));
  }
  const double step = std::log(2.) / 64.;
  for (int k = -64 * 1000; k <= 64 * 1000; k += 7) {
    for (double d : {-1e-12, 0., 1e-12, 0.5 * step}) {
      const double x = k * step + d;
      if (std::abs(x) > 700.) continue;
      worst = std::max(worst, UlpDistance(G4Exp(x), std::exp(x)));
    }
  }
  EXPECT_LE(worst, 1);
  EXPECT_EQ(G4Exp(0.), 1.);
}

TEST(Exp, HandsExtremesToTheLibrary)
{
  EXPECT_EQ(G4Exp(710.), std::exp(710.));
  EXPECT_EQ(G4Exp(-745.), std::exp(-745.));
  EXPECT_EQ(G4Exp(-1000.), 0.);
  EXPECT_TRUE(std::isinf(G4Exp(1000.)));
  EXPECT_TRUE(std::isnan(G4Exp(std::numeric_limits<double>::quiet_NaN())));
}

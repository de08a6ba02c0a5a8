#include <gtest/gtest.h>

#include <CLHEP/Random/JamesRandom.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Randomize.hh"

namespace
{
std::vector<double> Draw(int n)
{
  std::vector<double> v(static_cast<std::size_t>(n));
  for (auto& x : v) x = G4UniformRand();
  return v;
}
}  // namespace

TEST(RandomEngine, DefaultEngineIsTheInlineOneAndSharedWithClhep)
{
  EXPECT_NE(dynamic_cast<G4XoshiroEngine*>(G4Random::getTheEngine()), nullptr);
  EXPECT_EQ(CLHEP::HepRandom::getTheEngine(), G4Random::getTheEngine());
}

TEST(RandomEngine, SeedsSelectOneSequenceWhateverWasDrawnBefore)
{
  G4Random::setTheSeed(42);
  const auto first = Draw(8);
  Draw(1001);  // an odd count, so no buffering can line up by chance
  G4Random::setTheSeed(42);
  EXPECT_EQ(Draw(8), first);
  G4Random::setTheSeed(43);
  EXPECT_NE(Draw(8), first);
  EXPECT_EQ(G4Random::getTheSeed(), 43);

  // A seed list, as /random/setSeeds gives it (ended by 0); order matters.
  const long ab[] = {12345, 67890, 0};
  const long ba[] = {67890, 12345, 0};
  G4Random::setTheSeeds(ab);
  const auto listed = Draw(8);
  EXPECT_EQ(G4Random::getTheSeeds()[0], 12345);
  EXPECT_EQ(G4Random::getTheSeeds()[1], 67890);
  EXPECT_EQ(G4Random::getTheSeeds()[2], 0);
  G4Random::setTheSeeds(ba);
  EXPECT_NE(Draw(8), listed);
  G4Random::setTheSeeds(ab);
  EXPECT_EQ(Draw(8), listed);
}

TEST(RandomEngine, SavedStatusRestoresTheSequence)
{
  const std::string file = ::testing::TempDir() + "xoshiro-status.conf";
  G4Random::setTheSeed(7);
  Draw(10);
  G4Random::saveEngineStatus(file.c_str());
  const auto after = Draw(5);
  Draw(100);
  G4Random::restoreEngineStatus(file.c_str());
  EXPECT_EQ(Draw(5), after);

  // A state that cannot be read leaves the engine as it was.
  std::FILE* bad = std::fopen(file.c_str(), "w");
  ASSERT_NE(bad, nullptr);
  std::fputs("G4XoshiroEngine\n1 2 three\n", bad);
  std::fclose(bad);
  G4Random::setTheSeed(7);
  const auto fresh = Draw(3);
  G4Random::setTheSeed(7);
  G4Random::restoreEngineStatus(file.c_str());
  EXPECT_EQ(Draw(3), fresh);
  std::remove(file.c_str());
}

// Uniform on (0, 1), never an end point: moments, a chi-square over 100
// cells and the lag-1 correlation of a million draws, each far from its
// failure value for a sound generator and far beyond it for a broken
// conversion (a lost bit, a shifted range, a repeated word).
TEST(RandomEngine, DrawsAreUniformAndIndependent)
{
  G4Random::setTheSeed(20261217);
  constexpr int n = 1000000;
  constexpr int cells = 100;
  std::vector<int> count(cells, 0);
  double sum = 0., sum2 = 0., lag = 0., previous = G4UniformRand();
  double lowest = 1., highest = 0.;
  for (int i = 0; i < n; ++i) {
    const double u = G4UniformRand();
    sum += u;
    sum2 += u * u;
    lag += (u - 0.5) * (previous - 0.5);
    previous = u;
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
    ++count[static_cast<std::size_t>(u * cells)];
  }
  EXPECT_GT(lowest, 0.);
  EXPECT_LT(highest, 1.);
  EXPECT_NEAR(sum / n, 0.5, 5 * std::sqrt(1. / 12. / n));
  EXPECT_NEAR(sum2 / n - (sum / n) * (sum / n), 1. / 12., 5 * 0.0745 / std::sqrt(n));
  EXPECT_NEAR(lag / n / (1. / 12.), 0., 5. / std::sqrt(n));
  double chi2 = 0.;
  const double expected = static_cast<double>(n) / cells;
  for (int c : count) chi2 += (c - expected) * (c - expected) / expected;
  // 99 degrees of freedom: mean 99, sd 14; 170 is five standard deviations.
  EXPECT_LT(chi2, 170.);
}

TEST(RandomEngine, AnotherEngineIsDrawnFromUntilTheDefaultReturns)
{
  CLHEP::HepRandomEngine* original = G4Random::getTheEngine();
  CLHEP::HepJamesRandom other(99);
  G4Random::setTheEngine(&other);
  CLHEP::HepJamesRandom twin(99);
  EXPECT_EQ(G4UniformRand(), twin.flat());
  EXPECT_EQ(CLHEP::HepRandom::getTheEngine(), &other);
  G4Random::setTheEngine(original);
  G4Random::setTheSeed(5);
  const double a = G4UniformRand();
  G4Random::setTheSeed(5);
  EXPECT_EQ(G4Random::getTheEngine()->flat(), a);
}

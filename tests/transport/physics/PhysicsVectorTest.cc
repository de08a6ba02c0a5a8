/*
 * Tests the interpolating vectors, the builder that turns stopping power into range and back, and
 * the table that holds vectors. Inputs are chosen with closed-form answers, power laws for log-log
 * grids and a straight line for the free grid, so tolerances can sit near rounding error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "G4LossTableBuilder.hh"
#include "G4PhysicsFreeVector.hh"
#include "G4PhysicsLogVector.hh"
#include "G4PhysicsTable.hh"

TEST(PhysicsVector, LogLogInterpolationIsExactForPowerLaws)
{
  // The last argument selects log-log interpolation, in which a power law is a straight line and
  // so is reproduced between nodes too.
  G4PhysicsLogVector v(1e-4, 1e8, 120, true);
  for (std::size_t i = 0; i < v.GetVectorLength(); ++i) v.PutValue(i, 3. * std::pow(v.Energy(i), -0.7));
  for (G4double e : {1.3e-4, 0.02, 1., 7.77, 123.4, 9.9e7}) {
    EXPECT_NEAR(v.Value(e) / (3. * std::pow(e, -0.7)), 1., 1e-12) << e;
  }
  // Outside the grid the end values hold; grid points are returned as stored.
  EXPECT_DOUBLE_EQ(v.Value(1e-9), v[0]);
  EXPECT_DOUBLE_EQ(v.Value(1e12), v[v.GetVectorLength() - 1]);
  EXPECT_DOUBLE_EQ(v.Value(v.Energy(37)), v[37]);
}

TEST(PhysicsVector, FreeVectorFindsBinsInAnyOrderOfQueries)
{
  const std::vector<G4double> e = {1., 2., 5., 5.5, 40.};
  const std::vector<G4double> y = {0., 10., 40., 45., 390.};
  G4PhysicsFreeVector v(e, y);  // y = 10 (e - 1): linear
  for (G4double x : {39., 1.5, 5.25, 2., 30., 1.01}) {
    EXPECT_NEAR(v.Value(x), 10. * (x - 1.), 1e-12) << x;
  }
  std::size_t hint = 0;
  EXPECT_NEAR(v.Value(3., hint), 20., 1e-12);
  // The lookup writes back the bin it used: 3 lies between nodes 2 and 5, which is bin 1, though
  // the hint started at 0.
  EXPECT_EQ(hint, 1u);
  // Half of the last value, 390, is 195, and 10 (e - 1) = 195 gives e = 20.5.
  EXPECT_NEAR(v.FindLinearEnergy(0.5), 20.5, 1e-12);
  // A zero value falls back to linear interpolation under log-log.
  G4PhysicsFreeVector w(e, y, true);
  EXPECT_NEAR(w.Value(1.5), 5., 1e-12);
}

TEST(PhysicsVector, InvalidLogGridIsAnError)
{
  EXPECT_THROW(G4PhysicsLogVector(0., 1., 10), G4FatalException);
  EXPECT_THROW(G4PhysicsLogVector(2., 1., 10), G4FatalException);
}

TEST(LossTableBuilder, RangeAndInverseRangeOfAPowerLawStoppingPower)
{
  // S = c E^p gives R = E^(1-p) / (c (1-p)) from zero when p < 1; below the
  // grid the builder assumes p = 1/2, so take exactly that.
  const G4double c = 2.;
  G4PhysicsLogVector dedx(1e-3, 1e3, 60, true);
  for (std::size_t i = 0; i < dedx.GetVectorLength(); ++i) dedx.PutValue(i, c * std::sqrt(dedx.Energy(i)));
  std::unique_ptr<G4PhysicsVector> range(G4LossTableBuilder::BuildRangeVector(dedx));
  std::unique_ptr<G4PhysicsVector> inverse(G4LossTableBuilder::BuildInverseRangeVector(*range));
  for (G4double e : {1e-3, 0.05, 3.3, 999.}) {
    // With c = 2 and p = 1/2 this reduces to sqrt(e), so 3.3 gives about 1.817; the inverse must
    // map that back to 3.3.
    const G4double expected = std::sqrt(e) / (c * 0.5);
    EXPECT_NEAR(range->Value(e) / expected, 1., 1e-9) << e;
    EXPECT_NEAR(inverse->Value(expected) / e, 1., 1e-9) << e;
  }
  G4PhysicsLogVector bad(1., 10., 3);
  EXPECT_THROW(G4LossTableBuilder::BuildRangeVector(bad), G4FatalException);
}

TEST(PhysicsTable, OwnsItsVectors)
{
  G4PhysicsTable table;
  // Inserting past the end grows the table to three slots and leaves the skipped ones null.
  table.insertAt(2, new G4PhysicsLogVector(1., 10., 3));
  EXPECT_EQ(table.length(), 3u);
  EXPECT_EQ(table(0), nullptr);
  table.insertAt(2, new G4PhysicsLogVector(1., 10., 5));
  // Five bins have six nodes, whereas the first vector had four, so this shows the second insert
  // replaced it.
  EXPECT_EQ(table(2)->GetVectorLength(), 6u);
}

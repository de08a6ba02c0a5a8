/*
 * Integrates stopping powers into ranges, then swaps the two columns to give energy against range.
 * A table is worked entry by entry, a null entry staying null so that indices still match between
 * tables. The range table has to be filled before the inverse one, which reads it. Vectors are
 * allocated with new and no state is kept between calls.
 */
#include "G4LossTableBuilder.hh"

#include <cmath>

#include "G4PhysicsFreeVector.hh"
#include "G4PhysicsLogVector.hh"

G4PhysicsVector* G4LossTableBuilder::CloneGrid(const G4PhysicsVector& vector, G4bool logLog)
{
  const std::size_t n = vector.GetVectorLength();
  // The log vector is built from its number of bins, n - 1, so a grid of 0 or 1 points is copied
  // as a free vector instead.
  if (vector.GetType() == T_G4PhysicsLogVector && n > 1) {
    return new G4PhysicsLogVector(vector.GetMinEnergy(), vector.GetMaxEnergy(), n - 1, logLog);
  }
  auto* clone = new G4PhysicsFreeVector(n, logLog);
  for (std::size_t i = 0; i < n; ++i) clone->PutValues(i, vector.Energy(i), 0.);
  return clone;
}

G4PhysicsVector* G4LossTableBuilder::BuildRangeVector(const G4PhysicsVector& dedx)
{
  const std::size_t n = dedx.GetVectorLength();
  for (std::size_t i = 0; i < n; ++i) {
    // Written as a negation so that a NaN is caught too.
    if (!(dedx[i] > 0.)) {
      G4ExceptionDescription ed;
      ed << "Stopping power " << dedx[i] << " at " << dedx.Energy(i)
         << " MeV is not positive; no range can be computed.";
      G4Exception("G4LossTableBuilder::BuildRangeVector", "em0003", FatalException, ed);
    }
  }
  G4PhysicsVector* range = CloneGrid(dedx, true);
  if (n == 0) return range;
  G4double sum = 2. * dedx.Energy(0) / dedx[0];
  range->PutValue(0, sum);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const G4double e0 = dedx.Energy(i);
    const G4double e1 = dedx.Energy(i + 1);
    const G4double logRatio = std::log(e1 / e0);
    const G4double p = std::log(dedx[i + 1] / dedx[i]) / logRatio;
    const G4double q = 1. - p;
    // With S = S0 (E / e0)^p the integral is (e0 / S0) ((e1 / e0)^q - 1) / q. For S rising from 1
    // to 2 between energies 1 and 4, p = q = 0.5 and the piece is 2. As q nears 0 this becomes 0 /
    // 0, hence the series.
    const G4double piece = std::abs(q * logRatio) < 1e-6
                             ? e0 / dedx[i] * logRatio * (1. + 0.5 * q * logRatio)
                             : e0 / dedx[i] * std::expm1(q * logRatio) / q;
    sum += piece;
    range->PutValue(i + 1, sum);
  }
  return range;
}

G4PhysicsVector* G4LossTableBuilder::BuildInverseRangeVector(const G4PhysicsVector& range)
{
  const std::size_t n = range.GetVectorLength();
  auto* inverse = new G4PhysicsFreeVector(n, true);
  for (std::size_t i = 0; i < n; ++i) {
    // Ranges become the grid here, so equal neighbours are refused as well as falling ones.
    if (i > 0 && !(range[i] > range[i - 1])) {
      G4Exception("G4LossTableBuilder::BuildInverseRangeVector", "em0004", FatalException,
                  "Range must increase with energy.");
    }
    inverse->PutValues(i, range[i], range.Energy(i));
  }
  return inverse;
}

void G4LossTableBuilder::BuildRangeTable(const G4PhysicsTable& dedxTable,
                                         G4PhysicsTable& rangeTable)
{
  for (std::size_t i = 0; i < dedxTable.size(); ++i) {
    rangeTable.insertAt(i, dedxTable[i] != nullptr ? BuildRangeVector(*dedxTable[i]) : nullptr);
  }
}

void G4LossTableBuilder::BuildInverseRangeTable(const G4PhysicsTable& rangeTable,
                                                G4PhysicsTable& inverseRangeTable)
{
  for (std::size_t i = 0; i < rangeTable.size(); ++i) {
    inverseRangeTable.insertAt(
      i, rangeTable[i] != nullptr ? BuildInverseRangeVector(*rangeTable[i]) : nullptr);
  }
}

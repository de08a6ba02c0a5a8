#ifndef G4LossTableBuilder_hh
#define G4LossTableBuilder_hh

#include "G4PhysicsTable.hh"
#include "G4PhysicsVector.hh"

// Ranges and inverse ranges from stopping powers, vector by vector.
class G4LossTableBuilder
{
public:
  // R(E) = R(E0) + integral from E0 to E of dE / S. Between grid points S is
  // taken as the power law that log-log interpolation implies, so the
  // integral is exact for the table as it will be read. Below the grid S is
  // taken to grow as sqrt(E): R(E0) = 2 E0 / S(E0).
  static G4PhysicsVector* BuildRangeVector(const G4PhysicsVector& dedx);
  // Energy as a function of range, log-log interpolated.
  static G4PhysicsVector* BuildInverseRangeVector(const G4PhysicsVector& range);

  static void BuildRangeTable(const G4PhysicsTable& dedxTable, G4PhysicsTable& rangeTable);
  static void BuildInverseRangeTable(const G4PhysicsTable& rangeTable,
                                     G4PhysicsTable& inverseRangeTable);

  // A new, zero-filled vector on the same energies as the given one.
  static G4PhysicsVector* CloneGrid(const G4PhysicsVector& vector, G4bool logLog);
};

#endif

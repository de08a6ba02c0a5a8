#ifndef G4PhysicsFreeVector_hh
#define G4PhysicsFreeVector_hh

#include <vector>

#include "G4PhysicsVector.hh"

// A vector on any increasing sequence of energies.
class G4PhysicsFreeVector : public G4PhysicsVector
{
public:
  explicit G4PhysicsFreeVector(std::size_t length = 0, G4bool logLog = false);
  G4PhysicsFreeVector(const std::vector<G4double>& energies, const std::vector<G4double>& values,
                      G4bool logLog = false);

  // Sets point i; energies must end up strictly increasing.
  void PutValues(std::size_t i, G4double energy, G4double value);
  // Appends a point beyond the last one.
  void InsertValues(G4double energy, G4double value);
};

#endif

#ifndef G4PhysicsLogVector_hh
#define G4PhysicsLogVector_hh

#include "G4PhysicsVector.hh"

// A vector on nbins + 1 energies equally spaced in ln E from emin to emax;
// finding the bin costs one multiplication.
class G4PhysicsLogVector : public G4PhysicsVector
{
public:
  G4PhysicsLogVector(G4double emin, G4double emax, std::size_t nbins, G4bool logLog = false);
};

#endif

#ifndef G4OpticalSecondary_hh
#define G4OpticalSecondary_hh

#include "globals.hh"

class G4DynamicParticle;

// A photon made somewhere along a step: where (the fraction of the step's
// length from its start, which also places it in time) and how much later it
// leaves than a photon made there promptly would.
struct G4OpticalSecondary
{
  G4DynamicParticle* photon = nullptr;
  G4double stepFraction = 0.;
  G4double delay = 0.;
};

#endif

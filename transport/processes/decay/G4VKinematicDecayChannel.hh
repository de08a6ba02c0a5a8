#ifndef G4VKinematicDecayChannel_hh
#define G4VKinematicDecayChannel_hh

#include "G4VDecayChannel.hh"

class G4DecayProducts;

// A decay channel that makes its own final state. The particle library keeps
// its channels as data (branching ratio and daughters) because it sits below
// the processes; channels whose kinematics are more than phase space derive
// from this class, and G4DecayKinematics::DecayIt turns to them first.
class G4VKinematicDecayChannel : public G4VDecayChannel
{
public:
  using G4VDecayChannel::G4VDecayChannel;
  ~G4VKinematicDecayChannel() override = default;

  // The daughters in the parent's rest frame, the parent (at rest) included;
  // the caller owns them. nullptr, with a warning, when the channel cannot
  // decay at this parent mass (the PDG mass when negative).
  virtual G4DecayProducts* DecayIt(G4double parentMass = -1.0) = 0;
};

#endif

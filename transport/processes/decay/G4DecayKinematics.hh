#ifndef G4DecayKinematics_hh
#define G4DecayKinematics_hh

#include "G4ThreeVector.hh"
#include "globals.hh"

class G4DecayProducts;
class G4DynamicParticle;
class G4ParticleDefinition;
class G4VDecayChannel;

// Final states of decays, in the parent's rest frame. Every function here
// conserves energy and momentum exactly (to rounding), and the kinematics of
// slow heavy particles (recoiling nuclei) is written so as to keep their
// kinetic energies to full precision.
class G4DecayKinematics
{
public:
  // One decay through the channel. A channel with its own kinematics
  // (G4VKinematicDecayChannel) makes it; the particle definitions' plain
  // channels for muon decay and for neutron beta decay, whose physics is not
  // phase space, get the Michel and the allowed beta spectrum; any other
  // channel shares the energy by phase space. nullptr, with a warning, when
  // the channel is closed at this parent mass (PDG mass when negative) or a
  // daughter is unknown.
  static G4DecayProducts* DecayIt(G4VDecayChannel& channel, G4double parentMass = -1.0);

  // Daughters by Lorentz-invariant phase space: two bodies back to back,
  // three and more by the Raubold-Lynch method (GENBOD; F. James, CERN 68-15).
  static G4DecayProducts* PhaseSpace(const G4ParticleDefinition* parent, G4double parentMass,
                                     const G4ParticleDefinition* const daughters[], G4int n);

  // Momentum of either body of a two-body decay releasing the kinetic energy
  // q into bodies of masses m1 and m2; 0 for a negative release.
  static G4double TwoBodyMomentum(G4double q, G4double m1, G4double m2);

  // Highest kinetic energy of the charged lepton of a beta decay releasing q
  // with a parent of mass M (the neutrino then has none).
  static G4double BetaEndpoint(G4double q, G4double M, G4double leptonMass);

  // Momenta of a beta decay of a parent of mass M at rest releasing q: the
  // lepton gets the kinetic energy T in an isotropic direction, the massless
  // neutrino an isotropic direction and the energy that conserves energy and
  // momentum with the recoiling nucleus (mass M - leptonMass - q).
  static void BetaMomenta(G4double q, G4double M, G4double leptonMass, G4double T,
                          G4ThreeVector& lepton, G4ThreeVector& neutrino,
                          G4ThreeVector& nucleus);

  static G4ThreeVector IsotropicDirection();

  // Moves the particle into the frame where its present frame has velocity
  // beta (units of c); mass and definition stay.
  static void Boost(G4DynamicParticle& particle, const G4ThreeVector& beta);
  // The same for a bare momentum of a body of the given mass.
  static G4ThreeVector Boost(const G4ThreeVector& momentum, G4double mass,
                             const G4ThreeVector& beta);
};

#endif

#ifndef G4HadronInelasticModel_hh
#define G4HadronInelasticModel_hh

#include "globals.hh"

class G4DynamicParticle;
class G4Element;
class G4HadronicFinalState;

// A simple, energy-conserving final state for inelastic nuclear reactions.
//
// A nucleon or pion is absorbed by the target; the compound nucleus first
// throws out one fast pre-equilibrium nucleon (flat in energy, forward in
// the centre of mass), then evaporates protons and neutrons while it can
// (Fermi-gas temperature, Weisskopf's branching between the two, Coulomb
// barrier for protons), and finally sheds what excitation is left as gammas.
// An ion splits into participants and a spectator: a few of its nucleons
// join the target, which evaporates as above; the rest fly on at the beam's
// speed as a fragment excited by 13 MeV per removed nucleon (J.-J. Gaimard
// and K.-H. Schmidt, Nucl. Phys. A 531 (1991) 709), which evaporates in its
// own frame and leaves as an ion. When the collision is too slow for this, the
// ion fuses with the target instead.
// The target-side residual nucleus deposits its recoil and remaining
// excitation on the spot, unless it moves faster than 2 MeV per nucleon
// (a light residual of a violent collision), when it leaves as an ion. The
// projectile is absorbed; every secondary is a new particle.
class G4HadronInelasticModel
{
public:
  // On an isotope of the element drawn by abundance.
  static void SampleFinalState(const G4DynamicParticle& projectile, const G4Element& element,
                               G4HadronicFinalState& out);
  // On the nucleus (Z, A). A projectile the model does not know, or one
  // that cannot form a nucleus with the target, is left as it was.
  static void SampleFinalState(const G4DynamicParticle& projectile, G4int Z, G4int A,
                               G4HadronicFinalState& out);
};

#endif

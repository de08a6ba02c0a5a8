#ifndef G4NuclearDecayChannel_hh
#define G4NuclearDecayChannel_hh

#include <memory>

#include "G4RadioactiveDecayMode.hh"
#include "G4VKinematicDecayChannel.hh"

class G4BetaEnergySampler;
class G4NuclearLevelScheme;
class G4ParticleDefinition;

// One decay branch of a radionuclide: beta-, beta+, electron capture, alpha
// or isomeric transition to a level of the daughter, followed by that
// level's prompt de-excitation (G4NuclearLevelScheme).
//
// Energy is conserved per decay with the ion table's masses, which are
// those of bare nuclei. The kinetic energy released is the Q value of the
// nuclear states, but never more than the published (atomic) Q: where the
// atomic electrons' rearrangement frees energy that the bare masses hold
// (alpha, beta+, electron capture) it is deposited locally with the capture
// vacancy's binding, so that alpha lines and positron endpoints are the
// published ones. In beta- decay the electron cloud binds tighter around the
// new nucleus, energy that bare masses do not hold: the spectrum ends that
// much (0.4 to 16 keV) below the published endpoint. An electron taken from
// the atom (captured, or ejected by conversion) brings its rest energy,
// which the bare parent does not carry: such decays end with one electron
// mass more than the parent had.
class G4NuclearDecayChannel : public G4VKinematicDecayChannel
{
public:
  // parent: the decaying ion; daughterLevel: excitation of the level fed
  // (ignored for IT, which starts from the parent's own level); the
  // daughter's level scheme must outlive the channel.
  G4NuclearDecayChannel(const G4ParticleDefinition* parent, G4RadioactiveDecayMode mode,
                        G4double branchingRatio, G4double daughterLevel, G4int uniqueOrder,
                        const G4NuclearLevelScheme* daughter);
  ~G4NuclearDecayChannel() override;

  G4DecayProducts* DecayIt(G4double parentMass = -1.0) override;

  G4RadioactiveDecayMode GetDecayMode() const { return fMode; }
  // Kinetic energy released by the first emission (beta, neutrino of the
  // capture, alpha; zero for IT) and energy deposited at once.
  G4double GetReleasedEnergy() const { return fRelease; }
  G4double GetAtomicEnergyDeposit() const { return fDeposit; }
  // The beta spectrum's endpoint; zero for other modes.
  G4double GetEndpointEnergy() const;
  // Whether the decay can happen with the masses at hand.
  G4bool IsAllowed() const { return fAllowed; }

private:
  const G4ParticleDefinition* fParentDefinition;
  G4RadioactiveDecayMode fMode;
  const G4NuclearLevelScheme* fDaughter;
  G4int fLevel = -1;
  G4double fLevelMass = 0.0;
  G4double fRelease = 0.0;
  G4double fDeposit = 0.0;
  G4bool fAllowed = false;
  const G4ParticleDefinition* fLepton = nullptr;
  const G4ParticleDefinition* fNeutrino = nullptr;
  const G4ParticleDefinition* fEjectile = nullptr;
  std::unique_ptr<G4BetaEnergySampler> fSpectrum;
};

#endif

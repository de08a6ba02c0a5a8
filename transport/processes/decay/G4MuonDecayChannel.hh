#ifndef G4MuonDecayChannel_hh
#define G4MuonDecayChannel_hh

#include "G4VKinematicDecayChannel.hh"

// mu- -> e- anti_nu_e nu_mu and mu+ -> e+ nu_e anti_nu_mu with the electron
// energy of the Michel spectrum of an unpolarised muon at rest,
// dN/dx = 2 x^2 (3 - 2 x), x = E / E_max (V-A at tree level, rho = 3/4;
// radiative corrections and the electron mass in the shape neglected), so
// that the mean electron energy is 7/10 of the endpoint.
class G4MuonDecayChannel : public G4VKinematicDecayChannel
{
public:
  // The parent is "mu-" or "mu+"; the daughters follow from it.
  G4MuonDecayChannel(const G4String& theParentName, G4double theBR);
  ~G4MuonDecayChannel() override = default;

  G4DecayProducts* DecayIt(G4double parentMass = -1.0) override;

  // The electron from the Michel spectrum in an isotropic direction; the
  // two neutrinos take the remaining four-momentum, shared isotropically in
  // their own centre-of-mass frame.
  static G4DecayProducts* MichelDecay(const G4ParticleDefinition* parent, G4double parentMass,
                                      const G4ParticleDefinition* lepton,
                                      const G4ParticleDefinition* neutrino1,
                                      const G4ParticleDefinition* neutrino2);
};

#endif

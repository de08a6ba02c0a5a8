#ifndef G4NeutronBetaDecayChannel_hh
#define G4NeutronBetaDecayChannel_hh

#include <memory>

#include "G4VKinematicDecayChannel.hh"

class G4BetaEnergySampler;

// n -> p e- anti_nu_e (and the anti-neutron's mirror) with the electron
// energy of the allowed beta spectrum with the Fermi function of the proton
// (G4BetaEnergySampler), isotropic lepton directions (the small e-nu
// angular correlation is left out) and the proton's recoil from exact
// energy and momentum conservation.
class G4NeutronBetaDecayChannel : public G4VKinematicDecayChannel
{
public:
  // The parent is "neutron" or "anti_neutron"; the daughters follow from it.
  G4NeutronBetaDecayChannel(const G4String& theParentName, G4double theBR);
  ~G4NeutronBetaDecayChannel() override;

  G4DecayProducts* DecayIt(G4double parentMass = -1.0) override;

private:
  // Tabulated on the first decay (the daughters must exist by then) and
  // again if a decay asks for another parent mass.
  std::unique_ptr<G4BetaEnergySampler> fSpectrum;
  G4double fSpectrumMass = -1.0;
};

#endif

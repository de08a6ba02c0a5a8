/*
 * Decays a neutron or anti-neutron at rest into nucleon, lepton and neutrino. DecayIt works out
 * the energy the masses leave, draws the lepton energy from a tabulated spectrum, lets
 * G4DecayKinematics::BetaMomenta turn it into three momenta and packs these into new products. The
 * table is kept between calls together with the mass it was made for. A missing definition or too
 * light a parent gives a warning and nullptr.
 */
#include "G4NeutronBetaDecayChannel.hh"

#include "G4BetaEnergySampler.hh"
#include "G4DecayKinematics.hh"
#include "G4DecayProducts.hh"
#include "G4DynamicParticle.hh"
#include "G4ParticleDefinition.hh"
#include "G4SystemOfUnits.hh"

namespace
{
const char* daughterName(const G4String& parent, G4int i)
{
  static const char* const matter[] = {"proton", "e-", "anti_nu_e"};
  static const char* const antimatter[] = {"anti_proton", "e+", "nu_e"};
  return parent == "anti_neutron" ? antimatter[i] : matter[i];
}
}  // namespace

G4NeutronBetaDecayChannel::G4NeutronBetaDecayChannel(const G4String& theParentName,
                                                     G4double theBR)
  : G4VKinematicDecayChannel("Neutron Beta Decay", theParentName, theBR, 3,
                             daughterName(theParentName, 0), daughterName(theParentName, 1),
                             daughterName(theParentName, 2))
{
  if (theParentName != "neutron" && theParentName != "anti_neutron") {
    G4ExceptionDescription ed;
    ed << "The neutron beta decay channel needs neutron or anti_neutron as parent, not "
       << theParentName << "; it takes the daughters of the neutron.";
    G4Exception("G4NeutronBetaDecayChannel::G4NeutronBetaDecayChannel()", "DECAY401",
                JustWarning, ed);
  }
}

// Defaulted here because the unique_ptr needs the complete G4BetaEnergySampler to delete it, and
// the header only declares that class.
G4NeutronBetaDecayChannel::~G4NeutronBetaDecayChannel() = default;

G4DecayProducts* G4NeutronBetaDecayChannel::DecayIt(G4double parentMass)
{
  const G4ParticleDefinition* parent = GetParent();
  const G4ParticleDefinition* nucleon = GetDaughter(0);
  const G4ParticleDefinition* lepton = GetDaughter(1);
  const G4ParticleDefinition* neutrino = GetDaughter(2);
  if (parent == nullptr || nucleon == nullptr || lepton == nullptr || neutrino == nullptr) {
    G4Exception("G4NeutronBetaDecayChannel::DecayIt()", "DECAY402", JustWarning,
                "The neutron or its daughters are not in the particle table; no decay.");
    return nullptr;
  }
  const G4double M = parentMass >= 0.0 ? parentMass : parent->GetPDGMass();
  const G4double me = lepton->GetPDGMass();
  // Kinetic energy shared by the three daughters: about 939.565 - 938.272 - 0.511 = 0.782 MeV for
  // a free neutron. The test below comes before the table is made, so the sampler is not built for
  // a decay that cannot happen.
  const G4double q = M - nucleon->GetPDGMass() - me;
  if (q <= 0.0) {
    G4Exception("G4NeutronBetaDecayChannel::DecayIt()", "DECAY403", JustWarning,
                "The parent is too light for beta decay; no decay.");
    return nullptr;
  }
  // The masses are compared exactly, so any change rebuilds the table; decays that alternate
  // between two masses rebuild it at every call.
  if (!fSpectrum || M != fSpectrumMass) {
    // The electron feels the proton's charge (and the positron the
    // anti-proton's): attraction in both cases.
    fSpectrum = std::make_unique<G4BetaEnergySampler>(
      1, 1, G4DecayKinematics::BetaEndpoint(q, M, me), 0);
    fSpectrumMass = M;
  }
  G4ThreeVector pLepton;
  G4ThreeVector pNeutrino;
  G4ThreeVector pNucleon;
  G4DecayKinematics::BetaMomenta(q, M, me, fSpectrum->Sample(), pLepton, pNeutrino, pNucleon);

  auto* products = new G4DecayProducts(G4DynamicParticle(parent, G4ThreeVector(0, 0, 1), 0.0, M));
  // BetaMomenta fills lepton, neutrino, nucleon, whereas the products follow the daughter indices
  // with the nucleon first; the pairs keep each momentum with its own particle.
  for (const auto& [definition, momentum] :
       {std::pair{nucleon, pNucleon}, std::pair{lepton, pLepton}, std::pair{neutrino, pNeutrino}}) {
    // Created at rest with a placeholder direction, which a daughter of zero momentum keeps, since
    // a zero vector has no direction to set.
    auto* daughter = new G4DynamicParticle(definition, G4ThreeVector(0, 0, 1), 0.0);
    if (momentum.mag2() > 0.0) daughter->SetMomentum(momentum);
    products->PushProducts(daughter);
  }
  return products;
}

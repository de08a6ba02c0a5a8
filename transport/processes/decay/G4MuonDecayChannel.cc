/*
 * Turns a muon at rest into a charged lepton and two neutrinos. The constructor picks the daughter
 * names from the parent's name; DecayIt looks up the definitions, settles the mass and hands over
 * to the static MichelDecay, which draws the lepton energy by rejection and gives the remaining
 * energy and momentum to the neutrino pair. Both return nullptr after a warning when no decay is
 * possible, so callers have to test the result.
 */
#include "G4MuonDecayChannel.hh"

#include <cmath>

#include "G4DecayKinematics.hh"
#include "G4DecayProducts.hh"
#include "G4DynamicParticle.hh"
#include "G4ParticleDefinition.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
// Any parent name other than mu+ gets the mu- row; i indexes the table unchecked and has to be 0
// to 2.
const char* daughterName(const G4String& parent, G4int i)
{
  static const char* const minus[] = {"e-", "anti_nu_e", "nu_mu"};
  static const char* const plus[] = {"e+", "nu_e", "anti_nu_mu"};
  return parent == "mu+" ? plus[i] : minus[i];
}
}  // namespace

G4MuonDecayChannel::G4MuonDecayChannel(const G4String& theParentName, G4double theBR)
  : G4VKinematicDecayChannel("Muon Decay", theParentName, theBR, 3,
                             daughterName(theParentName, 0), daughterName(theParentName, 1),
                             daughterName(theParentName, 2))
{
  // The base class has already been built with the daughter names here, so a wrong parent brings a
  // warning and not a refusal.
  if (theParentName != "mu-" && theParentName != "mu+") {
    G4ExceptionDescription ed;
    ed << "The muon decay channel needs mu- or mu+ as parent, not " << theParentName
       << "; it takes the daughters of mu-.";
    G4Exception("G4MuonDecayChannel::G4MuonDecayChannel()", "DECAY301", JustWarning, ed);
  }
}

G4DecayProducts* G4MuonDecayChannel::DecayIt(G4double parentMass)
{
  const G4ParticleDefinition* parent = GetParent();
  if (parent == nullptr || GetDaughter(0) == nullptr || GetDaughter(1) == nullptr ||
      GetDaughter(2) == nullptr) {
    G4Exception("G4MuonDecayChannel::DecayIt()", "DECAY302", JustWarning,
                "The muon or its daughters are not in the particle table; no decay.");
    return nullptr;
  }
  // A negative mass, the default, selects the table mass; zero is taken as a mass and refused in
  // MichelDecay, where M <= me.
  const G4double mass = parentMass >= 0.0 ? parentMass : parent->GetPDGMass();
  return MichelDecay(parent, mass, GetDaughter(0), GetDaughter(1), GetDaughter(2));
}

G4DecayProducts* G4MuonDecayChannel::MichelDecay(const G4ParticleDefinition* parent,
                                                 G4double parentMass,
                                                 const G4ParticleDefinition* lepton,
                                                 const G4ParticleDefinition* neutrino1,
                                                 const G4ParticleDefinition* neutrino2)
{
  const G4double M = parentMass;
  const G4double me = lepton->GetPDGMass();
  if (M <= me) {
    G4Exception("G4MuonDecayChannel::MichelDecay()", "DECAY303", JustWarning,
                "The parent is too light to decay into its lepton; no decay.");
    return nullptr;
  }
  // Largest total energy of the lepton, reached when both neutrinos recoil together against it: M
  // = 105.66 MeV and me = 0.511 MeV give about 52.83 MeV.
  const G4double endpoint = (M * M + me * me) / (2.0 * M);

  // x^2 (3 - 2x): x drawn from 3x^2 (the cube root of a uniform number) and
  // kept with probability (3 - 2x) / 3, at least one in three.
  G4double energy = 0.0;
  do {
    const G4double x = std::cbrt(G4UniformRand());
    // The continue goes to the loop condition, where energy is still 0 or an earlier value not
    // above me, so a rejected x leads to a new draw. A first random number of 0.125 gives x = 0.5,
    // kept with probability 2/3.
    if (3.0 * G4UniformRand() > 3.0 - 2.0 * x) continue;
    energy = x * endpoint;
  } while (energy <= me);

  auto* products = new G4DecayProducts(G4DynamicParticle(parent, G4ThreeVector(0, 0, 1), 0.0, M));
  const G4ThreeVector direction = G4DecayKinematics::IsotropicDirection();
  // The constructor takes kinetic energy, which the loop's exit condition keeps above zero.
  auto* electron = new G4DynamicParticle(lepton, direction, energy - me);
  const G4ThreeVector pe = electron->GetMomentum();
  products->PushProducts(electron);

  // The neutrino pair: energy M - E, momentum -pe, invariant mass from
  // M^2 - 2 M E + me^2 (not negative below the endpoint).
  const G4double pairEnergy = M - energy;
  const G4double pairMass = std::sqrt(std::max(0.0, M * M - 2.0 * M * energy + me * me));
  // Velocity of the pair's centre of mass; M > me keeps the endpoint below M, so pairEnergy is not
  // zero. In that frame the massless neutrinos leave back to back with half of pairMass each, so
  // after the boost their momenta add up to -pe.
  const G4ThreeVector beta = -pe / pairEnergy;
  const G4ThreeVector axis = G4DecayKinematics::IsotropicDirection();
  const G4ThreeVector p1 = G4DecayKinematics::Boost(0.5 * pairMass * axis, 0.0, beta);
  const G4ThreeVector p2 = G4DecayKinematics::Boost(-0.5 * pairMass * axis, 0.0, beta);
  products->PushProducts(new G4DynamicParticle(neutrino1, p1));
  products->PushProducts(new G4DynamicParticle(neutrino2, p2));
  return products;
}

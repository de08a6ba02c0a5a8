/*
 * Models one branch of a radioactive decay in two stages, a first emission and the de-excitation
 * of the level it feeds. The constructor does the energy bookkeeping once: it finds the level,
 * splits the available energy into fRelease for the emitted particles and fDeposit for the spot,
 * and builds the beta spectrum if there is a lepton. DecayIt then samples the emission from these
 * stored values and passes the recoil to the level scheme, which adds the cascade and the final
 * nucleus. A branch that fails a check in the constructor stays closed, and its DecayIt returns
 * nullptr.
 */
#include "G4NuclearDecayChannel.hh"

#include <algorithm>
#include <cmath>

#include "G4Alpha.hh"
#include "G4BetaEnergySampler.hh"
#include "G4DecayKinematics.hh"
#include "G4DecayProducts.hh"
#include "G4DynamicParticle.hh"
#include "G4Electron.hh"
#include "G4Ions.hh"
#include "G4NeutrinoE.hh"
#include "G4AntiNeutrinoE.hh"
#include "G4NuclearLevelScheme.hh"
#include "G4NucleiProperties.hh"
#include "G4PhysicalConstants.hh"
#include "G4Positron.hh"
#include "G4SystemOfUnits.hh"

namespace
{
const char* modeName(G4RadioactiveDecayMode mode)
{
  switch (mode) {
    case G4RadioactiveDecayMode::IT:
      return "Isomeric Transition";
    case G4RadioactiveDecayMode::BetaMinus:
      return "Beta- Decay";
    case G4RadioactiveDecayMode::BetaPlus:
      return "Beta+ Decay";
    case G4RadioactiveDecayMode::ElectronCapture:
      return "Electron Capture";
    case G4RadioactiveDecayMode::Alpha:
      return "Alpha Decay";
  }
  return "";
}

// What the atom's electrons add to the bare nucleus: Z m_e less their binding.
G4double electronCloud(G4int A, G4int Z)
{
  return G4NucleiProperties::GetAtomicMass(A, Z) - G4NucleiProperties::GetNuclearMass(A, Z);
}

G4double excitationOf(const G4ParticleDefinition* ion)
{
  // The cast gives null for a particle that is not a G4Ions, so such a parent counts as being in
  // its ground state.
  const auto* asIon = dynamic_cast<const G4Ions*>(ion);
  return asIon != nullptr ? asIon->GetExcitationEnergy() : 0.0;
}

// The ion a channel ends with when nothing else happens after the level is
// fed: the level's own ion if it is an isomer, the ground state otherwise.
G4String finalIonName(const G4NuclearLevelScheme* scheme, G4double levelEnergy)
{
  if (scheme == nullptr || scheme->GetIon(0) == nullptr) return "GenericIon";
  const G4int level = scheme->FindLevel(levelEnergy);
  // FindLevel returns -1 for an unknown energy and 0 for the ground state; both fall through to
  // the ground state's name.
  if (level > 0 && scheme->GetIon(level) != nullptr)
    return scheme->GetIon(level)->GetParticleName();
  return scheme->GetIon(0)->GetParticleName();
}
}  // namespace

G4NuclearDecayChannel::G4NuclearDecayChannel(const G4ParticleDefinition* parent,
                                             G4RadioactiveDecayMode mode,
                                             G4double branchingRatio, G4double daughterLevel,
                                             G4int uniqueOrder,
                                             const G4NuclearLevelScheme* daughter)
  : G4VKinematicDecayChannel(modeName(mode), parent->GetParticleName(), branchingRatio, 1,
                             finalIonName(daughter, mode == G4RadioactiveDecayMode::IT
                                                      ? excitationOf(parent)
                                                      : daughterLevel)),
    fParentDefinition(parent),
    fMode(mode),
    fDaughter(daughter)
{
  const G4double me = electron_mass_c2;
  const G4int Z = parent->GetAtomicNumber();
  const G4int A = parent->GetAtomicMass();
  const G4double parentLevel = excitationOf(parent);
  const G4double levelEnergy = mode == G4RadioactiveDecayMode::IT ? parentLevel : daughterLevel;
  // fLevel stays -1 without a scheme or a ground-state ion, so the test below also protects the
  // uses of daughter after it.
  if (daughter != nullptr && daughter->GetIon(0) != nullptr)
    fLevel = daughter->FindLevel(levelEnergy);
  if (fLevel < 0) {
    G4ExceptionDescription ed;
    ed << "The level at " << levelEnergy / keV << " keV that " << parent->GetParticleName()
       << " decays to is not known; the branch is closed.";
    G4Exception("G4NuclearDecayChannel::G4NuclearDecayChannel()", "DECAY501", JustWarning, ed);
    return;
  }
  const G4int ZD = daughter->GetZ();
  const G4int AD = daughter->GetA();
  fLevelMass = daughter->GetGroundStateMass() + daughter->GetLevelEnergy(fLevel);
  const G4double parentMass = parent->GetPDGMass();
  // Change in the electrons' share of the atomic mass. In beta- decay the daughter atom has one
  // electron more, so this is about -me, and the me added to atomicExcess below leaves just the
  // difference in binding.
  const G4double cloudShift = electronCloud(A, Z) - electronCloud(AD, ZD);

  // available: kinetic energy the bare masses leave to the first emission;
  // atomicExcess: how much the published (atomic) Q differs from it.
  G4double available = 0.0;
  G4double atomicExcess = 0.0;
  switch (mode) {
    case G4RadioactiveDecayMode::BetaMinus:
      fLepton = G4Electron::Definition();
      fNeutrino = G4AntiNeutrinoE::Definition();
      available = parentMass - fLevelMass - me;
      atomicExcess = cloudShift + me;
      break;
    case G4RadioactiveDecayMode::BetaPlus:
      fLepton = G4Positron::Definition();
      fNeutrino = G4NeutrinoE::Definition();
      available = parentMass - fLevelMass - me;
      atomicExcess = cloudShift - me;
      break;
    case G4RadioactiveDecayMode::ElectronCapture: {
      fNeutrino = G4NeutrinoE::Definition();
      // The captured electron's rest energy is added because the bare parent mass does not contain
      // it.
      available = parentMass + me - fLevelMass;
      // The neutrino leaves without the binding of the shell the electron
      // came from: K when the energy allows it, then L, then M.
      const G4double atomicQ = available + cloudShift - me;
      G4double binding = 0.0;
      // Shells run from K outwards and the first one with a known binding below atomicQ is used.
      // With atomicQ = 5 keV, K at 6 keV and L at 0.8 keV, K is passed over and L taken, which
      // leaves 4.2 keV to the neutrino and the recoil.
      for (G4int shell = 0; shell < 3; ++shell) {
        binding = daughter->GetShellBinding(shell);
        if (binding > 0.0 && binding < atomicQ) break;
      }
      // If no shell fits, the loop ends with the M binding still set; it is dropped so that it
      // cannot push the release below zero.
      if (binding >= atomicQ) binding = 0.0;
      atomicExcess = cloudShift - me - binding;
      break;
    }
    case G4RadioactiveDecayMode::Alpha:
      fEjectile = G4Alpha::Definition();
      available = parentMass - fLevelMass - fEjectile->GetPDGMass();
      // The published alpha Q is reckoned with a neutral helium atom, so that atom's electrons are
      // taken off too.
      atomicExcess = cloudShift - electronCloud(4, 2);
      break;
    case G4RadioactiveDecayMode::IT:
      break;
  }
  // Only a negative excess lowers the release, and what it takes away becomes the deposit. With
  // 5.00 MeV available, an excess of -0.03 gives 4.97 released and 0.03 deposited; an excess of
  // +0.01 gives 5.00 and 0.
  fRelease = available + std::min(0.0, atomicExcess);
  fDeposit = available - fRelease;
  // An isomeric transition has no first emission and a release of zero, so it is exempt from the
  // energy test; its energy comes out in Deexcite.
  fAllowed = mode == G4RadioactiveDecayMode::IT || fRelease > 0.0;
  if (!fAllowed) {
    G4ExceptionDescription ed;
    ed << "The masses leave no energy for this decay of " << parent->GetParticleName()
       << "; the branch is closed.";
    G4Exception("G4NuclearDecayChannel::G4NuclearDecayChannel()", "DECAY502", JustWarning, ed);
    return;
  }

  if (fLepton != nullptr) {
    // The parent mass is rebuilt from the level mass, me and fRelease, which leaves the deposit
    // out. DecayIt passes the same sum to BetaMomenta, and the two have to agree for the sampled
    // energies to fit the kinematics.
    const G4double endpoint =
      G4DecayKinematics::BetaEndpoint(fRelease, fLevelMass + me + fRelease, me);
    // The sign tells attraction from repulsion: positive for electrons, negative for positrons,
    // which the daughter nucleus repels.
    const G4int coulombZ = mode == G4RadioactiveDecayMode::BetaMinus ? ZD : -ZD;
    fSpectrum = std::make_unique<G4BetaEnergySampler>(coulombZ, AD, endpoint, uniqueOrder);
    SetDaughter(1, fLepton);
    SetDaughter(2, fNeutrino);
  }
  else if (fNeutrino != nullptr) {
    SetDaughter(1, fNeutrino);
  }
  else if (fEjectile != nullptr) {
    SetDaughter(1, fEjectile);
  }
  else {
    SetDaughter(1, "gamma");
  }
}

// Defined where G4BetaEnergySampler is complete, as the unique_ptr needs for deleting it.
G4NuclearDecayChannel::~G4NuclearDecayChannel() = default;

G4double G4NuclearDecayChannel::GetEndpointEnergy() const
{
  return fSpectrum ? fSpectrum->GetEndpoint() : 0.0;
}

G4DecayProducts* G4NuclearDecayChannel::DecayIt(G4double parentMass)
{
  if (!fAllowed) return nullptr;
  const G4double definitionMass = fParentDefinition->GetPDGMass();
  // The mass goes into the parent's copy and the deposit, not into the emission, which uses
  // fRelease. With fDeposit at 0.03 MeV, a parent 0.02 MeV too heavy leaves 0.05 MeV here, and one
  // 0.05 MeV too light leaves 0.
  const G4double mass = parentMass >= 0.0 ? parentMass : definitionMass;
  auto* products = new G4DecayProducts(
    G4DynamicParticle(fParentDefinition, G4ThreeVector(0, 0, 1), 0.0, mass));
  // A parent off its nominal mass decays as a nominal one; the difference
  // is left here.
  G4double deposit = std::max(0.0, fDeposit + (mass - definitionMass));

  // Recoil momentum handed on to the cascade; it stays zero for an isomeric transition, where the
  // nucleus starts at rest.
  G4ThreeVector nucleus;
  switch (fMode) {
    case G4RadioactiveDecayMode::BetaMinus:
    case G4RadioactiveDecayMode::BetaPlus: {
      const G4double me = fLepton->GetPDGMass();
      G4ThreeVector lepton;
      G4ThreeVector neutrino;
      G4DecayKinematics::BetaMomenta(fRelease, fLevelMass + me + fRelease, me,
                                     fSpectrum->Sample(), lepton, neutrino, nucleus);
      products->PushProducts(new G4DynamicParticle(fLepton, lepton));
      products->PushProducts(new G4DynamicParticle(fNeutrino, neutrino));
      break;
    }
    case G4RadioactiveDecayMode::ElectronCapture:
    case G4RadioactiveDecayMode::Alpha: {
      // Capture and alpha decay are both two-body decays: one light particle and the nucleus share
      // a single momentum p in opposite directions. fEjectile is set for alpha alone, so capture
      // falls back to the neutrino.
      const G4ParticleDefinition* light = fEjectile != nullptr ? fEjectile : fNeutrino;
      const G4double p =
        G4DecayKinematics::TwoBodyMomentum(fRelease, light->GetPDGMass(), fLevelMass);
      const G4ThreeVector direction = G4DecayKinematics::IsotropicDirection();
      products->PushProducts(new G4DynamicParticle(light, p * direction));
      nucleus = -p * direction;
      break;
    }
    case G4RadioactiveDecayMode::IT:
      break;
  }
  // Pushes the photons and conversion electrons and then the nucleus, which PopProducts therefore
  // returns first. The last argument lets an isomer take its first step; without it the cascade
  // would stop at once at a level that has its own ion.
  fDaughter->Deexcite(fLevel, nucleus, *products, deposit,
                      fMode == G4RadioactiveDecayMode::IT);
  // Has to follow Deexcite, which adds the binding energy of converted shells to deposit through
  // the reference.
  products->SetLocalEnergyDeposit(deposit);
  return products;
}

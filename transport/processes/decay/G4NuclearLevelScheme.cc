#include "G4NuclearLevelScheme.hh"

#include <cmath>

#include <xraylib.h>

#include "G4DecayKinematics.hh"
#include "G4DecayProducts.hh"
#include "G4DynamicParticle.hh"
#include "G4Electron.hh"
#include "G4Gamma.hh"
#include "G4IonTable.hh"
#include "G4NuclideTable.hh"
#include "G4ParticleDefinition.hh"
#include "G4PhysicalConstants.hh"
#include "G4RadionuclideData.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
constexpr G4double kLevelTolerance = 1.0 * eV;

G4double edgeEnergy(G4int Z, G4int shell)
{
  xrl_error* error = nullptr;
  const G4double energy = EdgeEnergy(Z, shell, &error);
  if (error != nullptr) {
    xrl_error_free(error);
    return 0.0;
  }
  return energy * keV;
}
}  // namespace

G4NuclearLevelScheme::G4NuclearLevelScheme(G4int Z, G4int A) : fZ(Z), fA(A)
{
  fBinding[0] = edgeEnergy(Z, K_SHELL);
  fBinding[1] = edgeEnergy(Z, L1_SHELL);
  fBinding[2] = edgeEnergy(Z, M1_SHELL);

  G4IonTable* ions = G4IonTable::GetIonTable();
  AddLevel(0.0);
  fLevels[0].ion = ions->GetIon(Z, A, 0.0);
  if (fLevels[0].ion != nullptr) fGroundStateMass = fLevels[0].ion->GetPDGMass();

  // Levels first (a transition may name a level listed further down), then
  // the transitions.
  const G4int n = G4RadionuclideData::GetNumberOfTransitions();
  for (G4int i = 0; i < n; ++i) {
    const G4NuclearLevelTransition& t = G4RadionuclideData::GetTransition(i);
    if (t.Z != Z || t.A != A) continue;
    AddLevel(t.from * keV);
    AddLevel(t.to * keV);
  }
  for (G4int i = 0; i < n; ++i) {
    const G4NuclearLevelTransition& t = G4RadionuclideData::GetTransition(i);
    if (t.Z != Z || t.A != A) continue;
    Level& from = fLevels[FindLevel(t.from * keV)];
    const G4double before = from.transitions.empty() ? 0.0 : from.transitions.back().cumulative;
    from.transitions.push_back(
      {FindLevel(t.to * keV), before + t.share, 1.0 / (1.0 + t.alpha), t.kShare});
  }
  // Isomers that the nuclide table lists end a cascade as ions of their own.
  const G4NuclideTable* nuclides = G4NuclideTable::GetNuclideTable();
  for (Level& level : fLevels) {
    if (level.energy > 0.0 && nuclides->FindLevel(Z, A, level.energy) != nullptr)
      level.ion = ions->GetIon(Z, A, level.energy);
  }
}

G4int G4NuclearLevelScheme::AddLevel(G4double energy)
{
  const G4int found = FindLevel(energy);
  if (found >= 0) return found;
  fLevels.push_back({energy, nullptr, {}});
  return static_cast<G4int>(fLevels.size()) - 1;
}

G4int G4NuclearLevelScheme::FindLevel(G4double energy) const
{
  for (std::size_t i = 0; i < fLevels.size(); ++i) {
    if (std::abs(fLevels[i].energy - energy) <= kLevelTolerance) return static_cast<G4int>(i);
  }
  return -1;
}

G4bool G4NuclearLevelScheme::IsComplete() const
{
  if (fLevels[0].ion == nullptr) return false;
  for (const Level& level : fLevels) {
    if (level.energy == 0.0) continue;
    if (level.transitions.empty()) {
      if (level.ion == nullptr) return false;
      continue;
    }
    if (std::abs(level.transitions.back().cumulative - 1.0) > 1.0e-3) return false;
    for (const Transition& t : level.transitions) {
      if (t.to < 0 || fLevels[t.to].energy >= level.energy) return false;
    }
  }
  return true;
}

void G4NuclearLevelScheme::Deexcite(G4int level, const G4ThreeVector& momentum,
                                    G4DecayProducts& products, G4double& deposit,
                                    G4bool fromIsomer) const
{
  G4int current = level;
  G4ThreeVector p = momentum;
  G4bool first = true;
  // Levels only go down, so a cascade has fewer steps than there are levels.
  for (std::size_t steps = 0; current > 0 && steps < fLevels.size(); ++steps) {
    const Level& here = fLevels[current];
    if (here.transitions.empty()) break;
    if (here.ion != nullptr && !(first && fromIsomer)) break;
    first = false;

    const G4double u = G4UniformRand() * here.transitions.back().cumulative;
    const Transition* t = &here.transitions.back();
    for (const Transition& candidate : here.transitions) {
      if (u < candidate.cumulative) {
        t = &candidate;
        break;
      }
    }
    const G4double massBefore = fGroundStateMass + here.energy;
    const G4double massAfter = fGroundStateMass + fLevels[t->to].energy;
    const G4double transition = here.energy - fLevels[t->to].energy;
    const G4double energyBefore = std::sqrt(p.mag2() + massBefore * massBefore);

    // A photon, or a conversion electron: from the K shell for its share
    // when the transition opens it, otherwise from L (three in four) or M;
    // below every edge the photon stays.
    G4int shell = -1;
    if (G4UniformRand() >= t->photonShare) {
      const G4bool kOpen = fBinding[0] > 0.0 && transition > fBinding[0];
      if (kOpen && G4UniformRand() < t->kShare)
        shell = 0;
      else if (fBinding[1] > 0.0 && transition > fBinding[1])
        shell = G4UniformRand() < 0.75 ? 1 : (transition > fBinding[2] ? 2 : 1);
      else if (fBinding[2] > 0.0 && transition > fBinding[2])
        shell = 2;
      else if (kOpen)
        shell = 0;
    }
    const G4ParticleDefinition* emitted = G4Gamma::Definition();
    G4double mEmitted = 0.0;
    // The emitting system: the nucleus, joined for a conversion by the
    // atom's electron, which brings its rest energy less its binding (left
    // here) and, taken at rest in the products' frame, no momentum.
    G4double systemEnergy = energyBefore;
    G4double release = transition;
    if (shell >= 0) {
      emitted = G4Electron::Definition();
      mEmitted = electron_mass_c2;
      const G4double binding = fBinding[shell];
      const G4double added = electron_mass_c2 - binding;
      systemEnergy += added;
      // Mass of the system less the nucleus' own, without cancellation.
      const G4double systemMass = std::sqrt(systemEnergy * systemEnergy - p.mag2());
      const G4double gained =
        (2.0 * energyBefore * added + added * added) / (systemMass + massBefore);
      release = gained + transition - electron_mass_c2;
      deposit += binding;
    }
    const G4ThreeVector beta = p / systemEnergy;
    const G4double pStar = G4DecayKinematics::TwoBodyMomentum(release, mEmitted, massAfter);
    const G4ThreeVector direction = G4DecayKinematics::IsotropicDirection();
    const G4ThreeVector pEmitted = G4DecayKinematics::Boost(pStar * direction, mEmitted, beta);
    p = G4DecayKinematics::Boost(-pStar * direction, massAfter, beta);
    products.PushProducts(new G4DynamicParticle(emitted, pEmitted));
    current = t->to;
  }

  const G4ParticleDefinition* ion = fLevels[current].ion;
  if (ion == nullptr) {
    // A level the data leave without a way down (the tests keep this from
    // happening): its excitation stays here and the ground state leaves.
    const G4double excited = fGroundStateMass + fLevels[current].energy;
    deposit += std::sqrt(p.mag2() + excited * excited) -
               std::sqrt(p.mag2() + fGroundStateMass * fGroundStateMass);
    ion = fLevels[0].ion;
  }
  auto* nucleus = new G4DynamicParticle(ion, G4ThreeVector(0, 0, 1), 0.0);
  if (p.mag2() > 0.0) nucleus->SetMomentum(p);
  products.PushProducts(nucleus);
}

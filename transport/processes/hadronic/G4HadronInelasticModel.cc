#include "G4HadronInelasticModel.hh"

#include <algorithm>
#include <cmath>

#include <CLHEP/Vector/LorentzVector.h>

#include "G4CompoundNucleus.hh"
#include "G4DynamicParticle.hh"
#include "G4Element.hh"
#include "G4HadronInelasticXS.hh"
#include "G4HadronicFinalState.hh"
#include "G4HadronicTarget.hh"
#include "G4IonTable.hh"
#include "G4Neutron.hh"
#include "G4ParticleDefinition.hh"
#include "G4Proton.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

namespace
{
constexpr G4int kMaxGammas = 4;
constexpr G4double kExcitationPerAbradedNucleon = 13. * MeV;
// A residual slower than this per nucleon stops within some ten micrometres
// of water and deposits its energy on the spot; a faster one is tracked.
constexpr G4double kSlowResidual = 2. * MeV;

// Hands the final residual over: a lone nucleon always leaves as a particle;
// a nucleus leaves as an ion when asked (a projectile fragment) or when it
// is fast, and otherwise stays to deposit its energy. Returns the rest mass that the
// reaction ends with, as the particles that carry it define it.
G4double FinishResidual(const G4CompoundNucleus& nucleus, G4bool asIon, G4HadronicFinalState& out)
{
  const G4ParticleDefinition* definition = nullptr;
  if (nucleus.GetA() == 1) {
    if (nucleus.GetZ() == 1)
      definition = G4Proton::Proton();
    else
      definition = G4Neutron::Neutron();
  }
  else if (asIon || nucleus.GetKineticEnergy() > nucleus.GetA() * kSlowResidual) {
    definition = G4IonTable::GetIonTable()->GetIon(nucleus.GetZ(), nucleus.GetA());
  }
  const G4double emitted = nucleus.GetEmittedRestMass();
  if (definition == nullptr) return emitted + nucleus.GetGroundStateMass();

  const CLHEP::HepLorentzVector& p4 = nucleus.GetMomentum();
  const G4double mass = definition->GetPDGMass();
  const G4ThreeVector direction =
    p4.vect().mag2() > 0. ? p4.vect().unit() : G4ThreeVector(0., 0., 1.);
  // The little excitation left below the last gamma rides along as kinetic
  // energy rather than being lost.
  out.AddSecondary(new G4DynamicParticle(definition, direction, std::max(0., p4.e() - mass)));
  return emitted + mass;
}

// The ion's spectator part: the projectile less `abraded` nucleons, at the
// projectile's velocity. False when no bound fragment is left.
G4bool MakeFragment(G4int Zp, G4int Ap, G4int abraded, const G4DynamicParticle& projectile,
                    G4CompoundNucleus& fragment, G4int& abradedZ)
{
  G4int Z = Zp;
  G4int A = Ap;
  abradedZ = 0;
  for (G4int i = 0; i < abraded; ++i) {
    if (G4UniformRand() * A < Z) {
      --Z;
      ++abradedZ;
    }
    --A;
  }
  if (!G4CompoundNucleus::IsBound(Z, A)) return false;
  const G4double mass = G4CompoundNucleus::GroundStateMass(Z, A) +
                        (A > 1 ? abraded * kExcitationPerAbradedNucleon : 0.);
  const G4double gamma = projectile.GetTotalEnergy() / projectile.GetMass();
  const G4double gammaBeta = projectile.GetTotalMomentum() / projectile.GetMass();
  fragment.Set(Z, A,
               CLHEP::HepLorentzVector(projectile.GetMomentumDirection() * (gammaBeta * mass),
                                       gamma * mass));
  return true;
}
}  // namespace

void G4HadronInelasticModel::SampleFinalState(const G4DynamicParticle& projectile,
                                              const G4Element& element, G4HadronicFinalState& out)
{
  SampleFinalState(projectile, element.GetZasInt(), G4HadronicTarget::SampleNucleonNumber(element),
                   out);
}

void G4HadronInelasticModel::SampleFinalState(const G4DynamicParticle& projectile, G4int Zt,
                                              G4int At, G4HadronicFinalState& out)
{
  out.Clear();
  const G4ParticleDefinition& definition = *projectile.GetDefinition();
  const G4double T = projectile.GetKineticEnergy();
  G4int Zp = 0;
  G4int Ap = 0;
  G4bool hadron = true;
  switch (G4HadronInelasticXS::Classify(definition)) {
    case G4HadronInelasticXS::Projectile::Proton: Zp = 1; Ap = 1; break;
    case G4HadronInelasticXS::Projectile::Neutron: Zp = 0; Ap = 1; break;
    case G4HadronInelasticXS::Projectile::PionPlus: Zp = 1; Ap = 0; break;
    case G4HadronInelasticXS::Projectile::PionMinus: Zp = -1; Ap = 0; break;
    case G4HadronInelasticXS::Projectile::Ion:
      Zp = definition.GetAtomicNumber();
      Ap = definition.GetAtomicMass();
      hadron = false;
      break;
    case G4HadronInelasticXS::Projectile::None: break;
  }
  const G4int Zc = Zt + Zp;
  const G4int Ac = At + Ap;
  if ((Ap == 0 && Zp == 0) || !G4CompoundNucleus::IsBound(Zt, At) ||
      !G4CompoundNucleus::IsBound(Zc, Ac)) {
    out.SetProjectileSurvives(T, projectile.GetMomentumDirection());
    return;
  }

  const G4double targetMass = G4CompoundNucleus::GroundStateMass(Zt, At);
  const CLHEP::HepLorentzVector total(projectile.GetMomentum(),
                                      projectile.GetTotalEnergy() + targetMass);
  const G4double initialMass = projectile.GetMass() + targetMass;
  G4double finalMass = 0.;

  G4CompoundNucleus target;
  G4bool fused = true;
  if (!hadron && Ap >= 2) {
    const G4int abraded = 1 + static_cast<G4int>(G4UniformRand() * ((Ap + 1) / 2));
    G4CompoundNucleus fragment;
    G4int abradedZ = 0;
    if (abraded < Ap && MakeFragment(Zp, Ap, abraded, projectile, fragment, abradedZ)) {
      target.Set(Zt + abradedZ, At + abraded, total - fragment.GetMomentum());
      if (target.GetMomentum().m() > target.GetGroundStateMass()) {
        fused = false;
        fragment.Evaporate(out, false, G4ThreeVector(), fragment.GetA());
        fragment.EmitGammas(out, kMaxGammas);
        finalMass += FinishResidual(fragment, true, out);
      }
    }
  }
  if (fused) target.Set(Zc, Ac, total);
  target.Evaporate(out, hadron, projectile.GetMomentumDirection(), target.GetA());
  target.EmitGammas(out, kMaxGammas);
  finalMass += FinishResidual(target, false, out);

  const G4double q = initialMass - finalMass;
  out.SetProjectileAbsorbed();
  out.SetMassEnergyReleased(q);
  out.SetLocalEnergyDeposit(std::max(0., T + q - out.GetOutgoingKineticEnergy()));
}

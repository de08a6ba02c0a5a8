/*
 * Samples elastic scattering of a projectile off a nucleus at rest. One isotropic direction is
 * drawn first; a thermal neutron simply takes it, while for others it becomes the centre-of-mass
 * direction that fixes both the recoil energy and the laboratory direction. The projectile
 * survives, and the recoil energy is deposited locally.
 */
#include "G4HadronElasticModel.hh"

#include <algorithm>
#include <cmath>

#include <CLHEP/Vector/LorentzVector.h>

#include "G4CompoundNucleus.hh"
#include "G4DynamicParticle.hh"
#include "G4HadronicFinalState.hh"
#include "G4HadronicTarget.hh"
#include "G4NeutronElementData.hh"
#include "G4ParticleDefinition.hh"
#include "G4PhysicalConstants.hh"
#include "Randomize.hh"

void G4HadronElasticModel::SampleFinalState(const G4DynamicParticle& projectile,
                                            const G4Element& element, G4HadronicFinalState& out)
{
  SampleFinalState(projectile, element.GetZasInt(), G4HadronicTarget::SampleNucleonNumber(element),
                   out);
}

void G4HadronElasticModel::SampleFinalState(const G4DynamicParticle& projectile, G4int Z, G4int A,
                                            G4HadronicFinalState& out)
{
  out.Clear();
  const G4double T = projectile.GetKineticEnergy();
  const G4ThreeVector& direction = projectile.GetMomentumDirection();

  const G4double cost = 2. * G4UniformRand() - 1.;
  const G4double sint = std::sqrt(std::max(0., 1. - cost * cost));
  const G4double phi = twopi * G4UniformRand();
  G4ThreeVector axis(sint * std::cos(phi), sint * std::sin(phi), cost);

  const G4bool thermal = projectile.GetDefinition()->GetPDGEncoding() == 2112 &&
                         T < G4NeutronElementData::ThermalLimit();
  if (thermal) {
    // Needs no rotation to the projectile's direction, because an isotropic axis has no preferred
    // frame. The energy T is unchanged, so nothing is deposited.
    out.SetProjectileSurvives(T, axis);
    return;
  }

  const G4double m = projectile.GetMass();
  const G4double M = G4CompoundNucleus::GroundStateMass(Z, A);
  const G4double p = std::sqrt(T * (T + 2. * m));
  // Invariant mass squared, (T + m + M)^2 - p^2 expanded for a target at rest.
  const G4double s = m * m + M * M + 2. * (T + m) * M;
  const G4double pStar2 = p * p * M * M / s;
  // Uses the same cost as the boosted direction below, so energy and angle agree. With m = M, cost
  // = -1 hands over all of T and cost = 0 half of it; the clamp keeps rounding from leaving the
  // projectile a negative energy.
  const G4double recoil = std::clamp(pStar2 * (1. - cost) / M, 0., T);

  // The scattered direction: the centre-of-mass momentum boosted back.
  axis.rotateUz(direction);
  const CLHEP::HepLorentzVector total(direction * p, T + m + M);
  CLHEP::HepLorentzVector scattered(axis * std::sqrt(pStar2),
                                    std::sqrt(pStar2 + m * m));
  scattered.boost(total.boostVector());
  // A projectile brought to rest has no direction of its own, so it keeps the old one.
  const G4ThreeVector newDirection =
    scattered.vect().mag2() > 0. ? scattered.vect().unit() : direction;

  out.SetProjectileSurvives(T - recoil, newDirection);
  out.SetLocalEnergyDeposit(recoil);
  out.SetMassEnergyReleased(0.);
}

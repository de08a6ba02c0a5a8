/*
 * Builds the primary vertex of an event from the settings the gun holds at that moment. The
 * setters keep kinetic energy and momentum consistent for the current mass, and
 * GeneratePrimaryVertex copies energy, direction, charge and polarization into the new primaries.
 * Order matters: choosing a particle keeps the energy, recomputes the momentum and resets the
 * charge.
 */
#include "G4ParticleGun.hh"

#include <cmath>

#include "G4Event.hh"
#include "G4Exception.hh"
#include "G4Geantino.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleGunMessenger.hh"
#include "G4PrimaryParticle.hh"
#include "G4PrimaryVertex.hh"
#include "G4SystemOfUnits.hh"

G4ParticleGun::G4ParticleGun() { SetInitialValues(); }

G4ParticleGun::G4ParticleGun(G4int numberOfParticles)
{
  SetInitialValues();
  fNumberOfParticles = numberOfParticles;
}

G4ParticleGun::G4ParticleGun(G4ParticleDefinition* particle, G4int numberOfParticles)
{
  SetInitialValues();
  fNumberOfParticles = numberOfParticles;
  // Must follow SetInitialValues, as the momentum is worked out from the energy set there.
  SetParticleDefinition(particle);
}

G4ParticleGun::~G4ParticleGun() = default;

void G4ParticleGun::SetInitialValues()
{
  fDefinition = G4Geantino::GeantinoDefinition();
  fCharge = fDefinition->GetPDGCharge();
  fKineticEnergy = 1. * GeV;
  // Energy and momentum are equal here because a geantino has no mass.
  fMomentum = fKineticEnergy;
  fDirection = G4ThreeVector(1., 0., 0.);
  particle_position = G4ThreeVector();
  particle_time = 0.;
  // Made last because the messenger's constructor already calls back into this gun to set the
  // direction.
  fMessenger = std::make_unique<G4ParticleGunMessenger>(this);
}

void G4ParticleGun::SetParticleDefinition(G4ParticleDefinition* particle)
{
  if (particle == nullptr) {
    G4Exception("G4ParticleGun::SetParticleDefinition", "Event0101", FatalErrorInArgument,
                "Null pointer is given.");
    return;
  }
  fDefinition = particle;
  fCharge = particle->GetPDGCharge();
  // Keep the momentum consistent with the energy for the new mass.
  const G4double mass = particle->GetPDGMass();
  // From p^2 = T^2 + 2Tm: with T = 2 and m = 3 in the same unit, p = sqrt(2 * 8) = 4. A momentum
  // set earlier is not kept when the mass changes, but the energy is.
  fMomentum = std::sqrt(fKineticEnergy * (fKineticEnergy + 2. * mass));
}

void G4ParticleGun::SetParticleEnergy(G4double kineticEnergy)
{
  fKineticEnergy = kineticEnergy;
  const G4double mass = fDefinition != nullptr ? fDefinition->GetPDGMass() : 0.;
  fMomentum = std::sqrt(kineticEnergy * (kineticEnergy + 2. * mass));
}

void G4ParticleGun::SetParticleMomentum(G4double momentum)
{
  fMomentum = momentum;
  const G4double mass = fDefinition != nullptr ? fDefinition->GetPDGMass() : 0.;
  // The inverse of the formula in SetParticleEnergy: p = 4 and m = 3 give T = sqrt(16 + 9) - 3 =
  // 2.
  fKineticEnergy = std::sqrt(momentum * momentum + mass * mass) - mass;
}

void G4ParticleGun::SetParticleMomentum(const G4ThreeVector& momentum)
{
  SetParticleMomentum(momentum.mag());
  // A zero vector has no direction, so the old one stays while momentum and energy become zero.
  if (momentum.mag2() > 0.) fDirection = momentum.unit();
}

void G4ParticleGun::GeneratePrimaryVertex(G4Event* event)
{
  if (fDefinition == nullptr) {
    G4Exception("G4ParticleGun::GeneratePrimaryVertex", "Event0109", FatalException,
                "No particle is defined.");
    return;
  }
  auto* vertex = new G4PrimaryVertex(particle_position, particle_time);
  for (G4int i = 0; i < fNumberOfParticles; ++i) {
    auto* primary = new G4PrimaryParticle(fDefinition);
    primary->SetKineticEnergy(fKineticEnergy);
    primary->SetMomentumDirection(fDirection);
    primary->SetCharge(fCharge);
    primary->SetPolarization(fPolarization.x(), fPolarization.y(), fPolarization.z());
    vertex->SetPrimary(primary);
  }
  // The event takes ownership of the vertex. Earlier vertices stay, so several calls on one event
  // add up.
  event->AddPrimaryVertex(vertex);
}

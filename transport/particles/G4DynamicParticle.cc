/*
 * Builds and updates the kinematic state of a moving particle. Each constructor that takes a
 * definition first copies mass, charge, spin and magnetic moment from it and only then sets
 * direction and energy, because converting a momentum needs the mass. Kinetic energy is what is
 * stored, so a later change of mass alters momentum and total energy but leaves kinetic energy
 * alone.
 */
#include "G4DynamicParticle.hh"

#include <cmath>

#include "G4ParticleDefinition.hh"
#include "G4SystemOfUnits.hh"

// Null before any dynamic initialisation: a particle made then finds no
// pool half built.
G4Allocator<G4DynamicParticle>* gDynamicParticleAllocator = nullptr;

G4Allocator<G4DynamicParticle>& G4NewDynamicParticleAllocator()
{
  // The inline accessor comes here only while the pointer is null; the test lets a direct call
  // return the existing pool.
  if (gDynamicParticleAllocator == nullptr)
    gDynamicParticleAllocator = new G4Allocator<G4DynamicParticle>;
  return *gDynamicParticleAllocator;
}

G4DynamicParticle::G4DynamicParticle() = default;

G4DynamicParticle::G4DynamicParticle(const G4ParticleDefinition* aParticleDefinition,
                                     const G4ThreeVector& aMomentumDirection,
                                     G4double aKineticEnergy, G4double dynamicalMass)
  : theParticleDefinition(aParticleDefinition)
{
  TakeDefinitionValues();
  // The default of -1 keeps the definition's mass, while an explicit zero is honoured and makes
  // the particle massless.
  if (dynamicalMass >= 0.0) theDynamicalMass = dynamicalMass;
  SetMomentumDirection(aMomentumDirection);
  SetKineticEnergy(aKineticEnergy);
}

G4DynamicParticle::G4DynamicParticle(const G4ParticleDefinition* aParticleDefinition,
                                     const G4ThreeVector& aParticleMomentum)
  : theParticleDefinition(aParticleDefinition)
{
  TakeDefinitionValues();
  SetMomentum(aParticleMomentum);
}

G4DynamicParticle::G4DynamicParticle(const G4ParticleDefinition* aParticleDefinition,
                                     G4double aTotalEnergy, const G4ThreeVector& aParticleMomentum)
  : theParticleDefinition(aParticleDefinition)
{
  TakeDefinitionValues();
  const G4double p2 = aParticleMomentum.mag2();
  // Invariant mass squared, E^2 - p^2: E = 5 and p = 4 give 9, so mass 3 and kinetic energy 2. A
  // negative result becomes mass zero below.
  const G4double m2 = aTotalEnergy * aTotalEnergy - p2;
  const G4double pdgMass = theDynamicalMass;
  // Off the mass shell by more than rounding: the energy and momentum say
  // what the mass is.
  if (std::abs(m2 - pdgMass * pdgMass) > 1.0e-9 * (aTotalEnergy * aTotalEnergy + 1.0 * eV * eV))
    theDynamicalMass = m2 > 0.0 ? std::sqrt(m2) : 0.0;
  SetMomentumDirection(aParticleMomentum);
  SetKineticEnergy(aTotalEnergy - theDynamicalMass);
}

void G4DynamicParticle::TakeDefinitionValues()
{
  // Without a definition the current values stay: zeros in a new particle, the previous ones after
  // SetDefinition(nullptr).
  if (theParticleDefinition == nullptr) return;
  theDynamicalMass = theParticleDefinition->GetPDGMass();
  theDynamicalCharge = theParticleDefinition->GetPDGCharge();
  theDynamicalSpin = theParticleDefinition->GetPDGSpin();
  theDynamicalMagneticMoment = theParticleDefinition->GetPDGMagneticMoment();
}

void G4DynamicParticle::SetDefinition(const G4ParticleDefinition* aParticleDefinition)
{
  theParticleDefinition = aParticleDefinition;
  TakeDefinitionValues();
}

void G4DynamicParticle::SetMomentumDirection(G4double px, G4double py, G4double pz)
{
  SetMomentumDirection(G4ThreeVector(px, py, pz));
}

void G4DynamicParticle::SetMomentum(const G4ThreeVector& momentum)
{
  const G4double p = momentum.mag();
  // A zero momentum keeps the old direction and ends with zero kinetic energy; the p > 0 test
  // below also avoids 0/0 for a massless particle.
  SetMomentumDirection(momentum);
  const G4double m = theDynamicalMass;
  // p^2 / (E + m) keeps full precision when p << m.
  SetKineticEnergy(p > 0.0 ? p * p / (std::sqrt(p * p + m * m) + m) : 0.0);
}

G4double G4DynamicParticle::GetLogKineticEnergy() const
{
  return theKineticEnergy > 0.0 ? std::log(theKineticEnergy) : -1.0e10;
}

G4double G4DynamicParticle::GetTotalMomentum() const
{
  const G4double T = theKineticEnergy;
  // From E^2 - m^2 with E = T + m: T = 2 and m = 3 give sqrt(2 * 8) = 4.
  return std::sqrt(T * (T + 2.0 * theDynamicalMass));
}

G4double G4DynamicParticle::GetBeta() const
{
  // Tested before the mass, so a massless particle without energy gives 0 and the division below
  // never sees a zero total energy.
  if (theKineticEnergy <= 0.0) return 0.0;
  if (theDynamicalMass <= 0.0) return 1.0;
  return GetTotalMomentum() / GetTotalEnergy();
}

void G4DynamicParticle::SetMass(G4double mass) { theDynamicalMass = mass > 0.0 ? mass : 0.0; }

void G4DynamicParticle::SetCharge(G4int chargeInUnitOfEplus)
{
  theDynamicalCharge = chargeInUnitOfEplus * eplus;
}

void G4DynamicParticle::DumpInfo(G4int mode) const
{
  G4cout << "  "
         << (theParticleDefinition != nullptr ? theParticleDefinition->GetParticleName()
                                              : G4String("(no type)"))
         << G4endl;
  const G4ThreeVector p = GetMomentum();
  G4cout << "    p = (" << p.x() / GeV << ", " << p.y() / GeV << ", " << p.z() / GeV
         << ") GeV/c, T = " << theKineticEnergy / GeV << " GeV" << G4endl;
  if (mode > 0) {
    G4cout << "    m = " << theDynamicalMass / GeV << " GeV, q = " << theDynamicalCharge / eplus
           << " e, polarisation " << thePolarization << G4endl;
  }
}

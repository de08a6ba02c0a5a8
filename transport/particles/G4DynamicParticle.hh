#ifndef G4DynamicParticle_hh
#define G4DynamicParticle_hh

#include "G4Allocator.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

class G4ParticleDefinition;
class G4PrimaryParticle;

// A particle in motion: its definition plus kinetic energy, direction and
// polarisation. Mass and charge start from the definition but may be set
// apart from it (an off-shell particle, an ion's charge state). The kinetic
// energy is the state; momentum, total energy and speed follow from it.
class G4DynamicParticle
{
public:
  G4DynamicParticle();
  G4DynamicParticle(const G4ParticleDefinition* aParticleDefinition,
                    const G4ThreeVector& aMomentumDirection, G4double aKineticEnergy,
                    G4double dynamicalMass = -1.0);
  G4DynamicParticle(const G4ParticleDefinition* aParticleDefinition,
                    const G4ThreeVector& aParticleMomentum);
  // Total energy and momentum; the mass is taken from them when they are
  // not on the definition's mass shell.
  G4DynamicParticle(const G4ParticleDefinition* aParticleDefinition, G4double aTotalEnergy,
                    const G4ThreeVector& aParticleMomentum);

  G4DynamicParticle(const G4DynamicParticle& right) = default;
  G4DynamicParticle& operator=(const G4DynamicParticle& right) = default;
  ~G4DynamicParticle() = default;

  G4bool operator==(const G4DynamicParticle& right) const { return this == &right; }
  G4bool operator!=(const G4DynamicParticle& right) const { return this != &right; }

  // Tracks make and drop many of these; they come from a pool.
  inline void* operator new(std::size_t);
  inline void operator delete(void* aDynamicParticle);

  const G4ParticleDefinition* GetDefinition() const { return theParticleDefinition; }
  const G4ParticleDefinition* GetParticleDefinition() const { return theParticleDefinition; }
  // Keeps the kinetic energy; mass and charge return to the new definition's.
  void SetDefinition(const G4ParticleDefinition* aParticleDefinition);

  const G4ThreeVector& GetMomentumDirection() const { return theMomentumDirection; }
  // Made a unit vector; a zero vector leaves the direction as it was. Set
  // several times a step: inline, with CLHEP's division (one reciprocal,
  // three products) written out so that the bits stay the same.
  void SetMomentumDirection(const G4ThreeVector& aDirection)
  {
    const G4double length = aDirection.mag();
    if (length > 0.0) {
      const G4double inverse = 1.0 / length;
      theMomentumDirection.set(aDirection.x() * inverse, aDirection.y() * inverse,
                               aDirection.z() * inverse);
    }
  }
  void SetMomentumDirection(G4double px, G4double py, G4double pz);

  G4ThreeVector GetMomentum() const { return theMomentumDirection * GetTotalMomentum(); }
  // Sets direction and kinetic energy from the momentum at the current mass.
  void SetMomentum(const G4ThreeVector& momentum);

  G4double GetKineticEnergy() const { return theKineticEnergy; }
  // A negative kinetic energy is taken as zero.
  void SetKineticEnergy(G4double aEnergy) { theKineticEnergy = aEnergy > 0.0 ? aEnergy : 0.0; }
  G4double GetLogKineticEnergy() const;

  G4double GetTotalEnergy() const { return theKineticEnergy + theDynamicalMass; }
  G4double GetTotalMomentum() const;
  // v/c; 1 for a massless particle with energy, 0 at rest.
  G4double GetBeta() const;

  G4double GetMass() const { return theDynamicalMass; }
  void SetMass(G4double mass);
  G4double GetCharge() const { return theDynamicalCharge; }
  void SetCharge(G4double charge) { theDynamicalCharge = charge; }
  void SetCharge(G4int chargeInUnitOfEplus);
  G4double GetSpin() const { return theDynamicalSpin; }
  void SetSpin(G4double spin) { theDynamicalSpin = spin; }
  G4double GetMagneticMoment() const { return theDynamicalMagneticMoment; }
  void SetMagneticMoment(G4double magneticMoment) { theDynamicalMagneticMoment = magneticMoment; }

  const G4ThreeVector& GetPolarization() const { return thePolarization; }
  void SetPolarization(const G4ThreeVector& polarization) { thePolarization = polarization; }
  void SetPolarization(G4double polX, G4double polY, G4double polZ)
  {
    thePolarization.set(polX, polY, polZ);
  }

  G4double GetProperTime() const { return theProperTime; }
  void SetProperTime(G4double atime) { theProperTime = atime; }

  // The primary this particle was made from, if any (not owned).
  G4PrimaryParticle* GetPrimaryParticle() const { return thePrimaryParticle; }
  void SetPrimaryParticle(G4PrimaryParticle* p) { thePrimaryParticle = p; }
  // The generator's code when it differs from the definition's (0: none).
  G4int GetPDGcode() const { return thePDGcode; }
  void SetPDGcode(G4int c) { thePDGcode = c; }

  void DumpInfo(G4int mode = 0) const;

private:
  void TakeDefinitionValues();

  const G4ParticleDefinition* theParticleDefinition = nullptr;
  G4ThreeVector theMomentumDirection{0.0, 0.0, 1.0};
  G4ThreeVector thePolarization;
  G4double theKineticEnergy = 0.0;
  G4double theDynamicalMass = 0.0;
  G4double theDynamicalCharge = 0.0;
  G4double theDynamicalSpin = 0.0;
  G4double theDynamicalMagneticMoment = 0.0;
  G4double theProperTime = 0.0;
  G4PrimaryParticle* thePrimaryParticle = nullptr;
  G4int thePDGcode = 0;
};

// The particles' pool, made on first use and never destroyed (a particle may
// be freed during static destruction). Inline: every secondary takes one.
extern G4Allocator<G4DynamicParticle>* gDynamicParticleAllocator;
G4Allocator<G4DynamicParticle>& G4NewDynamicParticleAllocator();
inline G4Allocator<G4DynamicParticle>& G4DynamicParticleAllocator()
{
  return gDynamicParticleAllocator != nullptr ? *gDynamicParticleAllocator
                                              : G4NewDynamicParticleAllocator();
}

inline void* G4DynamicParticle::operator new(std::size_t)
{
  return G4DynamicParticleAllocator().MallocSingle();
}

inline void G4DynamicParticle::operator delete(void* aDynamicParticle)
{
  G4DynamicParticleAllocator().FreeSingle(static_cast<G4DynamicParticle*>(aDynamicParticle));
}

#endif

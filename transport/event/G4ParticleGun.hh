/*
 * Declares a primary generator whose settings persist from event to event until changed. Position
 * and time live in the base class, the rest here. A messenger owned by the gun changes the same
 * settings from the command line, so code and commands override each other and the latest call
 * wins.
 */
#ifndef G4ParticleGun_hh
#define G4ParticleGun_hh

#include <memory>

#include "G4ThreeVector.hh"
#include "G4VPrimaryGenerator.hh"

class G4ParticleDefinition;
class G4ParticleGunMessenger;

// Shoots identical particles from one point: a 1 GeV geantino along +x
// until told otherwise, by code or through the /gun/ commands.
class G4ParticleGun : public G4VPrimaryGenerator
{
public:
  G4ParticleGun();
  explicit G4ParticleGun(G4int numberOfParticles);
  G4ParticleGun(G4ParticleDefinition* particle, G4int numberOfParticles = 1);
  // Defined in the source file, where the messenger is a complete type, as the unique_ptr needs to
  // delete it.
  ~G4ParticleGun() override;
  G4ParticleGun(const G4ParticleGun&) = delete;
  G4ParticleGun& operator=(const G4ParticleGun&) = delete;

  void GeneratePrimaryVertex(G4Event* event) override;

  void SetParticleDefinition(G4ParticleDefinition* particle);
  G4ParticleDefinition* GetParticleDefinition() const { return fDefinition; }
  void SetParticleEnergy(G4double kineticEnergy);
  G4double GetParticleEnergy() const { return fKineticEnergy; }
  void SetParticleMomentum(G4double momentum);
  void SetParticleMomentum(const G4ThreeVector& momentum);
  G4double GetParticleMomentum() const { return fMomentum; }
  void SetParticleMomentumDirection(const G4ThreeVector& direction)
  {
    fDirection = direction.unit();
  }
  const G4ThreeVector& GetParticleMomentumDirection() const { return fDirection; }
  // Overrides the particle's own charge until the next SetParticleDefinition, so call it after
  // choosing the particle.
  void SetParticleCharge(G4double charge) { fCharge = charge; }
  G4double GetParticleCharge() const { return fCharge; }
  void SetParticlePolarization(const G4ThreeVector& polarization) { fPolarization = polarization; }
  const G4ThreeVector& GetParticlePolarization() const { return fPolarization; }
  void SetNumberOfParticles(G4int n) { fNumberOfParticles = n; }
  G4int GetNumberOfParticles() const { return fNumberOfParticles; }

private:
  void SetInitialValues();

  G4ParticleDefinition* fDefinition = nullptr;
  G4ThreeVector fDirection;
  // Kinetic energy and momentum describe the same state; change them through the setters, which
  // update both.
  G4double fKineticEnergy = 0.;
  G4double fMomentum = 0.;
  G4double fCharge = 0.;
  G4ThreeVector fPolarization;
  G4int fNumberOfParticles = 1;
  // Declared last and so destroyed first, while the gun its raw pointer refers to still has its
  // other members.
  std::unique_ptr<G4ParticleGunMessenger> fMessenger;
};

#endif

#pragma once

#include "G4ThreeVector.hh"
#include "G4VUserPrimaryGeneratorAction.hh"

#include <memory>

class G4ParticleGun;

// Places the configured number of primaries per event, each as a vertex of
// its own, from a point, a box or a cone beam. The particle, its energy and
// its polarisation are the gun's, set through the /gun/ commands before the
// run; start point and direction are set here for every particle.
class PrimaryGeneratorAction : public G4VUserPrimaryGeneratorAction
{
public:
  PrimaryGeneratorAction();
  ~PrimaryGeneratorAction() override;

  void GeneratePrimaries(G4Event* event) override;

  // Two unit vectors perpendicular to the direction and to each other.
  static void makeBasis(const G4ThreeVector& direction, G4ThreeVector& u, G4ThreeVector& v);

  G4ParticleGun* particleGun() const { return m_gun.get(); }

private:
  std::unique_ptr<G4ParticleGun> m_gun;
};

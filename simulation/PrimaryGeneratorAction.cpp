/*
 * Generates an event's primaries by moving and turning one particle gun before each shot.
 * GeneratePrimaries() reads the shared runConfiguration anew for every event, draws each start
 * point and direction from the beam shape, and finally leaves the gun's energy in
 * lastPrimaryEnergy.
 */
#include "PrimaryGeneratorAction.h"

#include "ConfigurationNames.h"
#include "RunConfiguration.h"
#include "RunRecord.h"

#include "G4ParticleGun.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

#include <algorithm>
#include <cmath>

PrimaryGeneratorAction::PrimaryGeneratorAction()
  : m_gun(std::make_unique<G4ParticleGun>())
{
}

PrimaryGeneratorAction::~PrimaryGeneratorAction() = default;

void PrimaryGeneratorAction::makeBasis(const G4ThreeVector& direction, G4ThreeVector& u, G4ThreeVector& v)
{
  const G4ThreeVector d = direction.unit();
  // The cross product with a parallel reference would be zero, so a beam within about 2.6 degrees
  // of the z axis uses x instead: (0, 0, 1) gives u = (0, 1, 0) and v = (-1, 0, 0).
  const G4ThreeVector reference = std::abs(d.z()) < 0.999 ? G4ThreeVector(0, 0, 1) : G4ThreeVector(1, 0, 0);
  u = d.cross(reference).unit();
  v = d.cross(u).unit();
}

void PrimaryGeneratorAction::GeneratePrimaries(G4Event* event)
{
  const G4ThreeVector d = runConfiguration.beamDirection.unit();
  const G4ThreeVector origin = runConfiguration.emitterPosition;
  for (int i = 0; i < runConfiguration.particleCount; ++i) {
    G4ThreeVector position = origin;
    G4ThreeVector direction = d;
    switch (runConfiguration.beamShapeType) {
    case Beam::Box: {
      const G4ThreeVector& box = runConfiguration.beamBoxSize;
      const double u1 = G4UniformRand();
      const double u2 = G4UniformRand();
      const double u3 = G4UniformRand();
      // The edges follow the world axes whatever the beam direction; a 10 mm edge spreads the
      // starts from -5 to 5 mm around the emitter.
      position += G4ThreeVector((u1 - 0.5) * box.x(), (u2 - 0.5) * box.y(), (u3 - 0.5) * box.z());
      break;
    }
    case Beam::Cone: {
      // Uniform in solid angle inside the cone; start points uniform in
      // radius on the disc through the emitter, so they gather at the axis.
      const double c = std::cos(runConfiguration.beamConeAngle * M_PI / 180.0);
      // The cone angle is measured from the axis: at 60 degrees c is 0.5, and cosTheta spreads
      // evenly between 0.5 and 1.
      const double cosTheta = (1.0 - c) * G4UniformRand() + c;
      const double sinTheta = std::sqrt(std::max(0.0, 1.0 - cosTheta * cosTheta));
      const double phi = 2.0 * M_PI * G4UniformRand();
      G4ThreeVector u;
      G4ThreeVector v;
      makeBasis(d, u, v);
      direction = u * sinTheta * std::cos(phi) + v * sinTheta * std::sin(phi) + d * cosTheta;
      const double r = G4UniformRand() * runConfiguration.beamConeRadius;
      const double psi = 2.0 * M_PI * G4UniformRand();
      position += u * r * std::cos(psi) + v * r * std::sin(psi);
      break;
    }
    default:
      break;
    }
    m_gun->SetParticlePosition(position);
    m_gun->SetParticleMomentumDirection(direction);
    m_gun->GeneratePrimaryVertex(event);
  }
  const UnitScale::Type unit = runConfiguration.unitScale;
  lastPrimaryEnergy = m_gun->GetParticleEnergy() / unitScaleToMeV(unit == UnitScale::Joule ? UnitScale::eV : unit);
}

/*
 * Asks the kernel's primary generator for particles without running a simulation and checks where
 * they start, where they head and how many random numbers they cost. Each test sets the global run
 * configuration first, because the generator takes its beam from there, and then calls a helper
 * that fills a temporary event and copies out its vertices. Tests that depend on exact draws seed
 * the shared random engine, read the expected numbers, and seed it again before generating. The
 * remaining tests check the basis of the beam's axes and the reported primary energy.
 */
#include "PrimaryGeneratorAction.h"
#include "SimulationTestSupport.h"

#include "G4Event.hh"
#include "G4ParticleGun.hh"
#include "G4PrimaryParticle.hh"
#include "G4PrimaryVertex.hh"
#include "G4SystemOfUnits.hh"
#include "Randomize.hh"

#include <cmath>

namespace {

class PrimaryGeneratorActionTest : public SimulationTest
{
protected:
  struct Primary
  {
    G4ThreeVector position;
    G4ThreeVector direction;
  };

  // Makes one entry per vertex from that vertex's first particle. The values are copied because
  // the event and its vertices are gone on return.
  QVector<Primary> generate()
  {
    G4Event event;
    SimulationKernel::instance().generator()->GeneratePrimaries(&event);
    QVector<Primary> primaries;
    for (int i = 0; i < event.GetNumberOfPrimaryVertex(); ++i) {
      const G4PrimaryVertex* vertex = event.GetPrimaryVertex(i);
      primaries.append({vertex->GetPosition(), vertex->GetPrimary(0)->GetMomentumDirection()});
    }
    return primaries;
  }
};

TEST_F(PrimaryGeneratorActionTest, PointBeamStartsAtTheEmitterAlongTheUnitDirection)
{
  runConfiguration.emitterPosition = G4ThreeVector(1, 2, 3);
  runConfiguration.beamDirection = G4ThreeVector(0, 0, 2);
  runConfiguration.particleCount = 2;
  // The last enumerator and the cast value 7 have to behave just like a point beam.
  for (Beam::Type shape : {Beam::Point, Beam::LastElement, static_cast<Beam::Type>(7)}) {
    runConfiguration.beamShapeType = shape;
    G4Random::setTheSeed(11);
    // The first number after seeding. With the seed set again, the generator must leave this
    // number as the next one, which shows that it drew none.
    const double next = G4UniformRand();
    G4Random::setTheSeed(11);
    const QVector<Primary> primaries = generate();
    ASSERT_EQ(primaries.size(), 2);
    for (const Primary& p : primaries) {
      EXPECT_EQ(p.position, G4ThreeVector(1, 2, 3));
      EXPECT_EQ(p.direction, G4ThreeVector(0, 0, 1));
    }
    EXPECT_EQ(G4UniformRand(), next);  // nothing drawn
  }
}

TEST_F(PrimaryGeneratorActionTest, BoxBeamDrawsThreeNumbersPerParticle)
{
  runConfiguration.beamShapeType = Beam::Box;
  runConfiguration.particleCount = 3;
  runConfiguration.beamBoxSize = G4ThreeVector(10, 20, 40);
  runConfiguration.emitterPosition = G4ThreeVector(0, 0, -50);
  runConfiguration.beamDirection = G4ThreeVector(1, 0, 0);  // the box does not turn with the beam
  G4Random::setTheSeed(5);
  // Three particles take nine numbers and the tenth must come next. Particle 1 uses u[3] to u[5],
  // so its x is (u[3] - 0.5) * 10, between -5 and 5 mm, and its z lies between -70 and -30 mm.
  std::vector<double> u(10);
  for (double& value : u)
    value = G4UniformRand();
  G4Random::setTheSeed(5);
  const QVector<Primary> primaries = generate();
  ASSERT_EQ(primaries.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const G4ThreeVector expected((u[3 * i] - 0.5) * 10, (u[3 * i + 1] - 0.5) * 20, -50 + (u[3 * i + 2] - 0.5) * 40);
    EXPECT_NEAR((primaries[i].position - expected).mag(), 0.0, 1e-12);
    EXPECT_EQ(primaries[i].direction, G4ThreeVector(1, 0, 0));
  }
  EXPECT_EQ(G4UniformRand(), u[9]);
}

TEST_F(PrimaryGeneratorActionTest, ConeBeamStaysInsideTheConeAndTheDisc)
{
  runConfiguration.beamShapeType = Beam::Cone;
  runConfiguration.beamDirection = G4ThreeVector(1, 1, 0);
  runConfiguration.beamConeAngle = 10.0;
  runConfiguration.beamConeRadius = 5.0;
  runConfiguration.particleCount = 400;
  const G4ThreeVector axis = runConfiguration.beamDirection.unit();
  double largestAngle = 0.0;
  for (const Primary& p : generate()) {
    // Rounding can lift the product of two unit vectors just above 1, where acos gives NaN, so it
    // is capped.
    const double angle = std::acos(std::min(1.0, p.direction.dot(axis))) / deg;
    largestAngle = std::max(largestAngle, angle);
    EXPECT_LE(angle, 10.0 + 1e-9);
    const G4ThreeVector offset = p.position - runConfiguration.emitterPosition;
    EXPECT_LE(offset.mag(), 5.0 + 1e-9);
    EXPECT_NEAR(offset.dot(axis), 0.0, 1e-9);  // on the disc across the beam
  }
  // Guards against a cone that is too narrow. If directions are uniform in cosine, about 19% lie
  // beyond 9 degrees, so 400 particles practically cannot all miss that band.
  EXPECT_GT(largestAngle, 9.0);

  // With no angle and no radius the cone shrinks to a pencil beam, which must give exact
  // directions and positions, not NaN.
  runConfiguration.beamConeAngle = 0.0;
  runConfiguration.beamConeRadius = 0.0;
  runConfiguration.particleCount = 20;
  for (const Primary& p : generate()) {
    EXPECT_NEAR((p.direction - axis).mag(), 0.0, 1e-12);
    EXPECT_NEAR((p.position - runConfiguration.emitterPosition).mag(), 0.0, 1e-12);
  }
}

TEST_F(PrimaryGeneratorActionTest, WideConeIsUniformInCosine)
{
  runConfiguration.beamShapeType = Beam::Cone;
  // A half-angle of 180 degrees covers the whole sphere, so half the particles should go backwards
  // whatever the beam's axis. The standard deviation for 4000 particles is about 0.008, so the
  // tolerance of 0.04 is about five of them.
  runConfiguration.beamConeAngle = 180.0;
  runConfiguration.particleCount = 4000;
  int backwards = 0;
  for (const Primary& p : generate())
    backwards += p.direction.z() < 0.0 ? 1 : 0;
  EXPECT_NEAR(backwards / 4000.0, 0.5, 0.04);
}

TEST_F(PrimaryGeneratorActionTest, BasisIsOrthonormalForEveryDirection)
{
  // Directions along z or close to it are where a basis made by a cross product with z would
  // collapse. Two of the four are also far from unit length, which must not affect the result.
  for (const G4ThreeVector& direction :
       {G4ThreeVector(0, 0, 1), G4ThreeVector(0, 0, -3), G4ThreeVector(0.01, 0, 1), G4ThreeVector(1, 2, 3)}) {
    SCOPED_TRACE(direction);
    G4ThreeVector u;
    G4ThreeVector v;
    PrimaryGeneratorAction::makeBasis(direction, u, v);
    EXPECT_NEAR(u.mag(), 1.0, 1e-12);
    EXPECT_NEAR(v.mag(), 1.0, 1e-12);
    EXPECT_NEAR(u.dot(v), 0.0, 1e-12);
    EXPECT_NEAR(u.dot(direction), 0.0, 1e-12);
    EXPECT_NEAR(v.dot(direction), 0.0, 1e-12);
  }
}

TEST_F(PrimaryGeneratorActionTest, LastPrimaryEnergyIsInTheConfiguredUnit)
{
  SimulationKernel::instance().gun()->SetParticleEnergy(10 * MeV);
  // No particles are asked for, yet the energy must still be reported. It is zeroed below so that
  // an earlier value cannot pass for the new one.
  runConfiguration.particleCount = 0;
  runConfiguration.unitScale = UnitScale::keV;
  lastPrimaryEnergy = 0.0;
  EXPECT_TRUE(generate().isEmpty());
  EXPECT_DOUBLE_EQ(lastPrimaryEnergy, 10000.0);
  runConfiguration.unitScale = UnitScale::Joule;
  generate();
  // For joules the figure is given in electronvolts instead: 10 MeV is 1e7 eV.
  EXPECT_DOUBLE_EQ(lastPrimaryEnergy, 1e7);  // electronvolts
}

} // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "G4ChordFinder.hh"
#include "G4ClassicalRK4.hh"
#include "G4FieldManager.hh"
#include "G4FieldTrack.hh"
#include "G4Mag_UsualEqRhs.hh"
#include "G4Navigator.hh"
#include "G4PhysicalConstants.hh"
#include "G4PropagatorInField.hh"
#include "G4UniformMagField.hh"
#include "GeometryFixture.hh"

namespace
{
struct Particle
{
  const char* name;
  G4double mass;
  G4double charge;
};
const Particle kParticles[] = {{"proton", proton_mass_c2, +1.}, {"electron", electron_mass_c2, -1.}};

G4double KineticEnergy(G4double momentum, G4double mass)
{
  return std::sqrt(momentum * momentum + mass * mass) - mass;
}
}  // namespace

// A uniform 1 T field along z, set up as the program does: equation,
// classical Runge-Kutta stepper and chord finder given to a field manager.
class UniformField : public GeometryTest
{
protected:
  void SetUp() override
  {
    fWorldPV = MakeWorld(fWorld, 5. * m);
    fField = std::make_unique<G4UniformMagField>(G4ThreeVector(0, 0, 1. * tesla));
    fEquation = std::make_unique<G4Mag_UsualEqRhs>(fField.get());
    fStepper = std::make_unique<G4ClassicalRK4>(fEquation.get(), 6);
    fChordFinder = std::make_unique<G4ChordFinder>(fField.get(), 0.01 * mm, fStepper.get(), 2);
    fManager = std::make_unique<G4FieldManager>(fField.get());
    fManager->SetChordFinder(fChordFinder.get());
    fManager->SetDeltaOneStep(0.01 * mm);
    fWorld->SetFieldManager(fManager.get(), true);
    fNavigator.SetWorldVolume(fWorldPV);
    fPropagator = std::make_unique<G4PropagatorInField>(&fNavigator, nullptr);
  }

  G4LogicalVolume* fWorld = nullptr;
  G4VPhysicalVolume* fWorldPV = nullptr;
  std::unique_ptr<G4UniformMagField> fField;
  std::unique_ptr<G4Mag_UsualEqRhs> fEquation;
  std::unique_ptr<G4ClassicalRK4> fStepper;
  std::unique_ptr<G4ChordFinder> fChordFinder;
  std::unique_ptr<G4FieldManager> fManager;
  G4Navigator fNavigator;
  std::unique_ptr<G4PropagatorInField> fPropagator;
};

TEST_F(UniformField, ChargedParticlesCompleteTheirCircle)
{
  const G4double momentum = 100. * MeV;
  // p [GeV/c] / (0.3 B [T]) metres, with the exact speed of light.
  const G4double radius = momentum / (c_light * 1. * tesla);
  EXPECT_NEAR(radius, 0.1 / (0.299792458 * 1.) * m, 1e-9);
  const G4double delta = fManager->GetDeltaOneStep();

  for (const Particle& particle : kParticles) {
    SCOPED_TRACE(particle.name);
    const G4double energy = KineticEnergy(momentum, particle.mass);
    G4FieldTrack track(G4ThreeVector(), 0., G4ThreeVector(1, 0, 0), energy, particle.mass, particle.charge);
    // A positive charge moving along +x in a field along +z turns towards -y.
    const G4ThreeVector centre(0, -particle.charge * radius, 0);
    fNavigator.LocateGlobalPointAndSetup(track.GetPosition(), nullptr, false);

    // A circle in quarters: every point on it, the last back at the start.
    for (G4int quarter = 0; quarter < 4; ++quarter) {
      G4double safety;
      const G4double length = fPropagator->ComputeStep(track, 0.5 * pi * radius, safety, fWorldPV);
      EXPECT_NEAR(length, 0.5 * pi * radius, 1e-9);
      EXPECT_FALSE(fPropagator->IsLastStepLimitedByGeometry());
      EXPECT_NEAR((track.GetPosition() - centre).perp(), radius, delta);
      EXPECT_NEAR(track.GetPosition().z(), 0., delta);
      fNavigator.LocateGlobalPointWithinVolume(track.GetPosition());
    }
    EXPECT_TRUE(Near(track.GetPosition(), G4ThreeVector(), delta));
    EXPECT_TRUE(Near(track.GetMomentumDir(), G4ThreeVector(1, 0, 0), delta / radius));
    EXPECT_DOUBLE_EQ(track.GetKineticEnergy(), energy);
    EXPECT_NEAR(track.GetCurveLength(), 2. * pi * radius, 1e-9);
    EXPECT_NEAR(track.GetLabTimeOfFlight(), 2. * pi * radius * track.GetInverseVelocity(), 1e-9);
  }
}

TEST_F(UniformField, StopsWhereTheHelixCrossesAPlane)
{
  // A slab whose face is the plane x = 200 mm.
  G4LogicalVolume* slab = BoxVolume("Slab", 100, 1000, 1000);
  G4VPhysicalVolume* slabPV = new G4PVPlacement(nullptr, G4ThreeVector(300, 0, 0), slab, "Slab", fWorld, false, 0);
  const G4double momentum = 100. * MeV;
  const G4double radius = momentum / (c_light * 1. * tesla);
  const G4double plane = 200.;
  const G4double pitchAngle = 20. * deg;  // some motion along the field too

  for (const Particle& particle : kParticles) {
    SCOPED_TRACE(particle.name);
    const G4ThreeVector direction(std::cos(pitchAngle), 0, std::sin(pitchAngle));
    G4FieldTrack track(G4ThreeVector(), 0., direction, KineticEnergy(momentum, particle.mass),
                       particle.mass, particle.charge);
    fNavigator.LocateGlobalPointAndSetup(track.GetPosition(), nullptr, false);
    G4double safety;
    const G4double length = fPropagator->ComputeStep(track, 1000., safety, fWorldPV);

    // The helix: transverse radius R cos(pitch) ... with p_T = p cos(pitch).
    const G4double rT = radius * std::cos(pitchAngle);
    const G4double phi = std::asin(plane / rT);
    const G4double sArc = rT * phi / std::cos(pitchAngle);
    const G4ThreeVector expected(plane, -particle.charge * rT * (1. - std::cos(phi)),
                                 sArc * std::sin(pitchAngle));
    EXPECT_TRUE(fPropagator->IsLastStepLimitedByGeometry());
    EXPECT_NEAR(track.GetPosition().x(), plane, 1e-9);
    EXPECT_TRUE(Near(track.GetPosition(), expected, fManager->GetDeltaIntersection()));
    EXPECT_NEAR(length, sArc, fManager->GetDeltaIntersection());
    EXPECT_NEAR(safety, 200., 1e-9);

    // The end point, on the boundary, lies in the slab for the direction it has.
    const G4ThreeVector dir = track.GetMomentumDir();
    EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(track.GetPosition(), &dir, true, false), slabPV);
  }
}

TEST_F(UniformField, NeutralTracksAndVolumesWithoutFieldGoStraight)
{
  fWorld->SetFieldManager(nullptr, true);
  G4FieldTrack track(G4ThreeVector(), 0., G4ThreeVector(0, 1, 0), 10. * MeV, proton_mass_c2, +1.);
  fNavigator.LocateGlobalPointAndSetup(track.GetPosition(), nullptr, false);
  G4double safety;
  EXPECT_NEAR(fPropagator->ComputeStep(track, 7000., safety, fWorldPV), 5000., 1e-9);
  EXPECT_TRUE(fPropagator->IsLastStepLimitedByGeometry());
  EXPECT_TRUE(Near(track.GetPosition(), G4ThreeVector(0, 5000, 0), 1e-9));

  fWorld->SetFieldManager(fManager.get(), true);
  G4FieldTrack neutral(G4ThreeVector(), 0., G4ThreeVector(1, 0, 0), 1. * MeV, 0., 0.);
  fNavigator.LocateGlobalPointAndSetup(neutral.GetPosition(), nullptr, false);
  EXPECT_NEAR(fPropagator->ComputeStep(neutral, 100., safety, fWorldPV), 100., 1e-12);
  EXPECT_FALSE(fPropagator->IsLastStepLimitedByGeometry());
  EXPECT_TRUE(Near(neutral.GetPosition(), G4ThreeVector(100, 0, 0), 1e-12));
  EXPECT_NEAR(neutral.GetLabTimeOfFlight(), 100. / c_light, 1e-12);
}

TEST(FieldManager, AccuraciesAreCheckedAndChordFinderMadeForAMagneticField)
{
  G4UniformMagField field(G4ThreeVector(0, 0, 1. * tesla));
  G4FieldManager manager(&field);
  EXPECT_NE(manager.GetChordFinder(), nullptr);
  EXPECT_TRUE(manager.DoesFieldExist());
  EXPECT_FALSE(manager.DoesFieldChangeEnergy());
  EXPECT_EQ(manager.GetDeltaOneStep(), 0.01 * mm);
  EXPECT_EQ(manager.GetDeltaIntersection(), 0.001 * mm);
  manager.SetDeltaOneStep(-1.);
  EXPECT_EQ(manager.GetDeltaOneStep(), 0.01 * mm);
  EXPECT_FALSE(manager.SetMinimumEpsilonStep(0.));
  EXPECT_FALSE(manager.SetMaximumEpsilonStep(1e-6));  // below the minimum
  EXPECT_TRUE(manager.SetMaximumEpsilonStep(1e-2));
  EXPECT_EQ(manager.GetMaximumEpsilonStep(), 1e-2);

  G4FieldManager empty;
  EXPECT_FALSE(empty.DoesFieldExist());
  EXPECT_EQ(empty.GetChordFinder(), nullptr);
  field.SetFieldValue(G4ThreeVector(1, 2, 3));
  G4double b[3];
  const G4double point[4] = {0, 0, 0, 0};
  field.GetFieldValue(point, b);
  EXPECT_EQ(b[2], 3.);
}

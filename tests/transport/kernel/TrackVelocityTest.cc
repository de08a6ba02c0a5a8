/*
 * Checks how G4Track works out its velocity from the particle and from the material at the
 * pre-step point of its step. An optical photon must go at c divided by the refractive index and
 * at c in vacuum; a proton must follow relativistic kinematics.
 */
#include <gtest/gtest.h>

#include "G4DynamicParticle.hh"
#include "G4Material.hh"
#include "G4MaterialPropertiesTable.hh"
#include "G4NistManager.hh"
#include "G4OpticalPhoton.hh"
#include "G4PhysicalConstants.hh"
#include "G4Proton.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"

TEST(Track, VelocityFollowsTheParticleAndTheMedium)
{
  auto* glass = new G4Material("VelocityTestGlass", 2.2 * g / cm3,
                               G4NistManager::Instance()->FindOrBuildMaterial("G4_SILICON_DIOXIDE"));
  auto* table = new G4MaterialPropertiesTable;
  // With a flat index the group and phase velocities are equal, so the expected speed is simply c
  // / 1.5. The 3 eV photon lies inside the 1 to 4 eV range.
  table->AddProperty("RINDEX", std::vector<G4double>{1 * eV, 4 * eV}, std::vector<G4double>{1.5, 1.5});
  glass->SetMaterialPropertiesTable(table);

  G4Step step;
  step.GetPreStepPoint()->SetMaterial(glass);
  auto* light = new G4Track(
    new G4DynamicParticle(G4OpticalPhoton::Definition(), G4ThreeVector(0, 0, 1), 3 * eV), 0., G4ThreeVector());
  // The medium is reached through the step, so swapping its material below changes the velocity
  // without touching the track.
  light->SetStep(&step);
  EXPECT_NEAR(light->GetVelocity(), c_light / 1.5, 1e-12);
  step.GetPreStepPoint()->SetMaterial(G4NistManager::Instance()->FindOrBuildMaterial("G4_Galactic"));
  EXPECT_DOUBLE_EQ(light->GetVelocity(), c_light);

  // A 1 GeV proton: beta = p / E.
  auto* proton = new G4Track(
    new G4DynamicParticle(G4Proton::Definition(), G4ThreeVector(0, 0, 1), 1 * GeV), 0., G4ThreeVector());
  const G4double m = proton_mass_c2;
  const G4double e = 1 * GeV + m;
  // With m = 938.27 MeV, e is 1938.27 MeV and p is about 1696 MeV, so beta is about 0.875.
  EXPECT_NEAR(proton->GetVelocity() / c_light, std::sqrt(e * e - m * m) / e, 1e-9);
  delete light;
  delete proton;
}

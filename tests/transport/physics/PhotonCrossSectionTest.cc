/*
 * Checks photon cross sections at two levels: per-element functions called with Z, and the
 * material tables reached through EmTest::Tables(). Absolute values are held against reference
 * coefficients, while the other tests use ratios and limits: continuity across 800 keV, the trend
 * at high energy, the pair threshold and lead's K edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EmTestSupport.hh"
#include "G4BetheHeitlerModel.hh"
#include "G4PhotonAtomicData.hh"

namespace
{
// The table gives an inverse length; dividing by density leaves area per mass, and dividing by
// cm2/g leaves a plain number comparable with the reference column.
G4double MassAttenuation(EmTest::CoupleIndex couple, G4double energy)
{
  const G4double sigma = EmTest::Tables().GetPhotonTotalCrossSection(couple, energy);
  return sigma / EmTest::Material(couple)->GetDensity() / (cm2 / g);
}
}  // namespace

// XCOM / Hubbell-Seltzer mass attenuation coefficients, coherent scattering
// included.
TEST(PhotonCrossSections, MassAttenuationMatchesReferenceData)
{
  struct Case
  {
    EmTest::CoupleIndex couple;
    G4double energy;
    G4double reference;  // cm2/g
    G4double tolerance;  // relative
  };
  const Case cases[] = {
    {EmTest::kWater, 661.66 * keV, 0.0857, 0.01},  {EmTest::kWater, 1. * MeV, 0.07072, 0.01},
    {EmTest::kWater, 10. * MeV, 0.02219, 0.02},    {EmTest::kLead, 100. * keV, 5.549, 0.01},
    {EmTest::kLead, 1. * MeV, 0.07102, 0.02},      {EmTest::kSodiumIodide, 661.66 * keV, 0.0766, 0.01},
  };
  for (const Case& c : cases) {
    const G4double mu = MassAttenuation(c.couple, c.energy);
    // Testing the ratio makes the tolerance relative: lead at 1 MeV with 0.02 accepts about 0.0696
    // to 0.0724.
    EXPECT_NEAR(mu / c.reference, 1., c.tolerance)
      << EmTest::Material(c.couple)->GetName() << " at " << c.energy / keV << " keV: " << mu;
  }
}

TEST(PhotonCrossSections, NoStepAtTheEndOfXrayLibData)
{
  // The two energies differ by 0.0025%, so even an E^-3 fall changes a value by under 0.01%; a 1%
  // deviation therefore means a jump, not physics.
  const G4double below = 799.99 * keV;
  const G4double above = 800.01 * keV;
  for (G4int z : {1, 6, 8, 11, 14, 26, 29, 53, 74, 82, 92, 98}) {
    const G4double photo = G4PhotonAtomicData::PhotoElectric(z, above) /
                           G4PhotonAtomicData::PhotoElectric(z, below);
    const G4double compton =
      G4PhotonAtomicData::Compton(z, above) / G4PhotonAtomicData::Compton(z, below);
    const G4double rayleigh =
      G4PhotonAtomicData::Rayleigh(z, above) / G4PhotonAtomicData::Rayleigh(z, below);
    EXPECT_NEAR(photo, 1., 0.01) << "Z " << z;
    EXPECT_NEAR(compton, 1., 0.01) << "Z " << z;
    EXPECT_NEAR(rayleigh, 1., 0.01) << "Z " << z;
  }
  for (auto couple : {EmTest::kWater, EmTest::kLead, EmTest::kSodiumIodide, EmTest::kSilicon}) {
    EXPECT_NEAR(MassAttenuation(couple, above) / MassAttenuation(couple, below), 1., 0.01);
  }
}

TEST(PhotonCrossSections, ContinuationsBehaveAtHighEnergy)
{
  // Pair production takes over and tends to 7/9 of the inverse radiation
  // length; photoelectric absorption keeps falling.
  for (auto couple : {EmTest::kWater, EmTest::kLead}) {
    const G4Material* material = EmTest::Material(couple);
    const G4double conversion =
      EmTest::Tables().GetPhotonCrossSection(fGammaConversion, couple, 100. * TeV);
    EXPECT_NEAR(conversion * material->GetRadlen() / (7. / 9.), 1., 0.03) << material->GetName();
    const G4double photo1 = EmTest::Tables().GetPhotonCrossSection(fPhotoElectricEffect, couple, 1. * MeV);
    const G4double photo10 = EmTest::Tables().GetPhotonCrossSection(fPhotoElectricEffect, couple, 10. * MeV);
    // Without this, a table that dropped to zero at 10 MeV would pass the falling check below.
    EXPECT_GT(photo10, 0.);
    EXPECT_LT(photo10, photo1);
  }
  // Both energies lie below the pair threshold of about 1.022 MeV, where the result must be
  // exactly zero, not merely small.
  EXPECT_EQ(G4BetheHeitlerModel::CrossSectionPerAtom(82, 1.02 * MeV), 0.);
  EXPECT_EQ(EmTest::Tables().GetPhotonCrossSection(fGammaConversion, EmTest::kLead, 1. * MeV), 0.);
}

TEST(PhotonCrossSections, AbsorptionEdgeIsSharpInTheTables)
{
  // Lead's K edge at 88.0 keV: the photoelectric table jumps across it.
  const G4double below = EmTest::Tables().GetPhotonCrossSection(fPhotoElectricEffect, EmTest::kLead, 87.9 * keV);
  const G4double above = EmTest::Tables().GetPhotonCrossSection(fPhotoElectricEffect, EmTest::kLead, 88.1 * keV);
  // Without the edge this ratio would be slightly below 1.
  EXPECT_GT(above / below, 4.);
  EXPECT_LT(above / below, 6.);
}

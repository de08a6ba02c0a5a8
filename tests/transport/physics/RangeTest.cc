#include <gtest/gtest.h>

#include "EmTestSupport.hh"

namespace
{
G4double CsdaRangeInWater(const G4EmChargedParticle& particle, G4double energy)
{
  const G4double range = EmTest::Tables().GetCSDARange(particle, EmTest::kWater, energy);
  return range * EmTest::Material(EmTest::kWater)->GetDensity() / (g / cm2);
}
}  // namespace

// PSTAR (I = 75 eV; the database's 78 eV lengthens ranges by about 0.5 %)
// and ESTAR continuous-slowing-down ranges in water.
TEST(Ranges, CsdaRangesInWaterMatchReferenceData)
{
  struct Case
  {
    G4EmChargedParticle particle;
    G4double energy;
    G4double reference;  // g/cm2
    G4double tolerance;
  };
  const Case cases[] = {
    {EmTest::Proton(), 10. * MeV, 0.1230, 0.015},    {EmTest::Proton(), 100. * MeV, 7.718, 0.015},
    {EmTest::Proton(), 200. * MeV, 25.96, 0.015},    {EmTest::Electron(), 0.1 * MeV, 0.01431, 0.03},
    {EmTest::Electron(), 1. * MeV, 0.4367, 0.03},    {EmTest::Electron(), 10. * MeV, 4.975, 0.03},
  };
  for (const Case& c : cases) {
    const G4double range = CsdaRangeInWater(c.particle, c.energy);
    EmTest::RecordFigure("range_" + std::to_string(static_cast<int>(c.particle.base)) + "_" +
                           std::to_string(c.energy / MeV),
                         range);
    EXPECT_NEAR(range / c.reference, 1., c.tolerance)
      << "pdg base " << static_cast<int>(c.particle.base) << " at " << c.energy << " MeV: " << range;
  }
}

TEST(Ranges, RestrictedRangeAndItsInverseAgree)
{
  const G4EmMaterialTables& tables = EmTest::Tables();
  for (const auto& particle : {EmTest::Electron(), EmTest::Positron(), EmTest::Proton(), EmTest::Muon()}) {
    for (std::size_t couple = 0; couple < tables.GetNumberOfCouples(); ++couple) {
      for (G4double e : {50. * eV, 2. * keV, 0.3 * MeV, 47. * MeV, 5. * GeV}) {
        const G4double range = tables.GetRange(particle, couple, e);
        ASSERT_GT(range, 0.);
        EXPECT_NEAR(tables.GetKineticEnergy(particle, couple, range) / e, 1., 1e-6)
          << couple << " " << e;
        // The restricted loss is smaller, so the restricted range is longer.
        if (e > 1. * MeV) {
          EXPECT_GE(range, tables.GetCSDARange(particle, couple, e) * 0.999);
        }
      }
    }
  }
}

TEST(Ranges, HeavierParticlesOfTheSameSpeedReachFurther)
{
  // A deuteron reads the proton tables at the same speed: twice the range
  // at twice the energy.
  const G4EmMaterialTables& tables = EmTest::Tables();
  const G4double md = 1875.612942 * MeV;
  const auto deuteron = G4EmChargedParticle::FromPdg(1000010020, md, 1.);
  const G4double tp = 50. * MeV;
  const G4double td = tp * md / CLHEP::proton_mass_c2;
  EXPECT_NEAR(tables.GetCSDARange(deuteron, EmTest::kWater, td) /
                (2. * tables.GetCSDARange(EmTest::Proton(), EmTest::kWater, tp)),
              1., 0.01);
  // An alpha of the proton's speed loses about four times as much.
  const auto alpha = G4EmChargedParticle::FromPdg(1000020040, 3727.3794066 * MeV, 2.);
  const G4double ta = 3727.3794066 / CLHEP::proton_mass_c2 * tp;
  EXPECT_NEAR(tables.GetDEDX(alpha, EmTest::kWater, ta) / tables.GetDEDX(EmTest::Proton(), EmTest::kWater, tp),
              4., 0.05);
}

// An alpha source in air: the classic 5 MeV alpha stops after about 3.5 cm,
// all of it below the 2 MeV per nucleon where the low-energy stopping form
// takes over from Bethe's.
TEST(Ranges, FiveMeVAlphasInAirReachAboutThreeAndAHalfCentimetres)
{
  const G4Material* air = G4NistManager::Instance()->FindOrBuildMaterial("G4_AIR");
  G4EmMaterialTables tables;
  tables.Build({{air, 990. * eV, 990. * eV, 990. * eV, 70. * keV}});
  const auto alpha = G4EmChargedParticle::FromPdg(1000020040, 3727.3794066 * MeV, 2.);
  const G4double range = tables.GetCSDARange(alpha, 0, 5. * MeV);
  EmTest::RecordFigure("alpha_5MeV_air_range_cm", range / cm);
  EXPECT_NEAR(range / (3.5 * cm), 1., 0.05) << range / cm << " cm";
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "G4DynamicParticle.hh"
#include "G4Gamma.hh"
#include "G4HadronElasticModel.hh"
#include "G4HadronicFinalState.hh"
#include "G4NeutronCaptureModel.hh"
#include "G4NeutronCaptureXS.hh"
#include "G4NeutronElasticXS.hh"
#include "G4Neutron.hh"
#include "G4NucleiProperties.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "HadronicTestSupport.hh"

namespace
{
constexpr G4double kThermal = 0.0253 * eV;

G4DynamicParticle Neutron(G4double energy)
{
  return G4DynamicParticle(G4Neutron::Neutron(), G4ThreeVector(0., 0., 1.), energy);
}

// T + Q against what leaves and what stays, relative to the larger side.
G4double Imbalance(G4double kinetic, const G4HadronicFinalState& fs)
{
  const G4double in = kinetic + fs.GetMassEnergyReleased();
  const G4double out = fs.GetOutgoingKineticEnergy() + fs.GetLocalEnergyDeposit();
  return std::abs(in - out) / std::max({std::abs(in), std::abs(out), 1. * keV});
}

class NeutronTest : public ::testing::Test
{
protected:
  void SetUp() override { G4Random::setTheSeed(20240611); }
  KernelOutput output;
  void TearDown() override { EXPECT_EQ(output.err, ""); }
};
}  // namespace

TEST_F(NeutronTest, FreeProtonCrossSectionFollowsGammel)
{
  // Thermal value 20.4 b (2 %); fast-neutron values of the evaluated n-p
  // cross section: 4.26 b at 1 MeV, 0.69 b at 14 MeV.
  EXPECT_NEAR(G4NeutronElasticXS::ElementCrossSection(kThermal, *NistElement(1)) / barn, 20.4,
              0.02 * 20.4);
  EXPECT_NEAR(G4NeutronElasticXS::NeutronProtonCrossSection(1. * MeV) / barn, 4.26, 0.03 * 4.26);
  EXPECT_NEAR(G4NeutronElasticXS::NeutronProtonCrossSection(14. * MeV) / barn, 0.69, 0.03 * 0.69);
}

TEST_F(NeutronTest, OtherElementsHaveFreeAtomValuesThatFallAtMeVEnergies)
{
  struct Case
  {
    G4int Z;
    G4double thermal;  // b, free-atom value at 0.0253 eV
    G4double low14;    // b, bounds at 14 MeV around the measured elastic value
    G4double high14;
  };
  const Case cases[] = {{6, 4.74, 0.6, 1.0}, {8, 3.80, 0.5, 1.2}, {13, 1.41, 0.6, 1.2},
                        {82, 11.1, 2.3, 3.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Z);
    const G4Element& element = *NistElement(c.Z);
    EXPECT_NEAR(G4NeutronElasticXS::ElementCrossSection(kThermal, element) / barn, c.thermal,
                0.04 * c.thermal);
    const G4double fast = G4NeutronElasticXS::ElementCrossSection(14. * MeV, element) / barn;
    EXPECT_GT(fast, c.low14);
    EXPECT_LT(fast, c.high14);
    // No step or bump on the way down.
    G4double previous = G4NeutronElasticXS::ElementCrossSection(1. * eV, element);
    for (G4double e = 1. * eV; e < 200. * MeV; e *= 1.2) {
      const G4double sigma = G4NeutronElasticXS::ElementCrossSection(e, element);
      EXPECT_LE(sigma, previous * (1. + 1e-12)) << e;
      previous = sigma;
    }
  }
}

TEST_F(NeutronTest, CaptureFollowsOneOverVAboveTheThermalLimit)
{
  const G4Element& hydrogen = *NistElement(1);
  EXPECT_NEAR(G4NeutronCaptureXS::ElementCrossSection(kThermal, hydrogen) / barn, 0.3326, 1e-9);
  const G4double at1 = G4NeutronCaptureXS::ElementCrossSection(1. * eV, hydrogen);
  EXPECT_NEAR(at1 / G4NeutronCaptureXS::ElementCrossSection(100. * eV, hydrogen), 10., 1e-9);
  EXPECT_NEAR(at1 / G4NeutronCaptureXS::ElementCrossSection(0.25 * eV, hydrogen), 0.5, 1e-9);
  EXPECT_NEAR(at1 / barn, 0.3326 * std::sqrt(0.0253), 1e-9);
  // A thermalised neutron keeps the 2200 m/s value whatever its energy.
  EXPECT_DOUBLE_EQ(G4NeutronCaptureXS::ElementCrossSection(1e-4 * eV, hydrogen),
                   G4NeutronCaptureXS::ElementCrossSection(0.09 * eV, hydrogen));
  EXPECT_DOUBLE_EQ(G4NeutronCaptureXS::ElementCrossSection(0.09 * eV, hydrogen), 0.3326 * barn);
}

TEST_F(NeutronTest, ThermalMacroscopicCrossSectionsOfWater)
{
  // Absorption 0.0222 /cm (2 x 0.3326 b + 0.19 mb per molecule); scattering
  // of free atoms about 1.49 /cm (2 x 20.4 b + 3.8 b).
  const G4Material& water = *Nist("G4_WATER");
  G4double absorption = 0.;
  G4double scattering = 0.;
  for (size_t i = 0; i < water.GetNumberOfElements(); ++i) {
    const G4Element& element = *water.GetElement(static_cast<G4int>(i));
    absorption += water.GetVecNbOfAtomsPerVolume()[i] *
                  G4NeutronCaptureXS::ElementCrossSection(kThermal, element);
    scattering += water.GetVecNbOfAtomsPerVolume()[i] *
                  G4NeutronElasticXS::ElementCrossSection(kThermal, element);
  }
  EXPECT_NEAR(absorption * cm, 0.0222, 0.02 * 0.0222);
  EXPECT_NEAR(scattering * cm, 1.49, 0.03 * 1.49);
}

TEST_F(NeutronTest, ElasticEnergyTransferToAProtonIsUniform)
{
  const G4double energy = 2. * MeV;
  const G4DynamicParticle neutron = Neutron(energy);
  const G4double mn = neutron_mass_c2;
  const G4double mp = proton_mass_c2;
  const G4double maxTransfer = energy * 4. * mn * mp / ((mn + mp) * (mn + mp));
  const long n = 40000;
  std::vector<long> bins(10, 0);
  G4double sum = 0.;
  G4HadronicFinalState fs;
  for (long i = 0; i < n; ++i) {
    G4HadronElasticModel::SampleFinalState(neutron, 1, 1, fs);
    ASSERT_TRUE(fs.ProjectileSurvives());
    ASSERT_EQ(fs.GetNumberOfSecondaries(), 0u);
    ASSERT_LT(Imbalance(energy, fs), 1e-12);
    const G4double x = fs.GetLocalEnergyDeposit() / maxTransfer;
    ASSERT_GE(x, 0.);
    ASSERT_LE(x, 1. + 1e-6);
    sum += x;
    ++bins[std::min<size_t>(9, static_cast<size_t>(x * 10.))];
    // Non-relativistically the two leave at right angles: the neutron keeps
    // T cos^2(theta) (to the mass difference and the relativistic correction;
    // a neutron brought almost to rest may point anywhere).
    const G4double cosLab = fs.GetMomentumDirection().z();
    if (x < 0.95) {
      ASSERT_NEAR(fs.GetKineticEnergy(), energy * cosLab * cosLab, 1e-2 * energy);
    }
  }
  EXPECT_NEAR(sum / n, 0.5, 4. * StandardError(std::sqrt(1. / 12.), n));
  const G4double expected = n / 10.;
  for (long count : bins) EXPECT_NEAR(count, expected, 4. * std::sqrt(expected * 0.9));
}

TEST_F(NeutronTest, ElasticOnOxygenKeepsTheCentreOfMassKinematics)
{
  // Isotropic in the centre of mass: the mean laboratory cosine is 2 / (3A)
  // and the recoil never takes more than 2 p^2 M / s (4A / (1 + A)^2 of the
  // energy, non-relativistically).
  const G4double energy = 1. * MeV;
  const G4DynamicParticle neutron = Neutron(energy);
  const G4double m = neutron_mass_c2;
  const G4double M = G4NucleiProperties::GetNuclearMass(16, 8);
  const G4double ratio = M / m;
  const G4double maxTransfer =
    2. * energy * (energy + 2. * m) * M / (m * m + M * M + 2. * (energy + m) * M);
  EXPECT_NEAR(maxTransfer / energy, 4. * ratio / ((1. + ratio) * (1. + ratio)), 1e-3);
  const long n = 40000;
  G4double sumCos = 0.;
  G4HadronicFinalState fs;
  for (long i = 0; i < n; ++i) {
    G4HadronElasticModel::SampleFinalState(neutron, 8, 16, fs);
    ASSERT_LT(Imbalance(energy, fs), 1e-12);
    ASSERT_LE(fs.GetLocalEnergyDeposit(), maxTransfer * (1. + 1e-9));
    sumCos += fs.GetMomentumDirection().z();
  }
  EXPECT_NEAR(sumCos / n, 2. / (3. * ratio), 4. * StandardError(std::sqrt(1. / 3.), n));
}

TEST_F(NeutronTest, ThermalisedNeutronOnlyChangesDirection)
{
  const G4DynamicParticle neutron = Neutron(0.05 * eV);
  G4HadronicFinalState fs;
  G4double sumCos = 0.;
  for (int i = 0; i < 2000; ++i) {
    G4HadronElasticModel::SampleFinalState(neutron, 1, 1, fs);
    ASSERT_DOUBLE_EQ(fs.GetKineticEnergy(), 0.05 * eV);
    ASSERT_EQ(fs.GetLocalEnergyDeposit(), 0.);
    sumCos += fs.GetMomentumDirection().z();
  }
  EXPECT_NEAR(sumCos / 2000., 0., 4. * StandardError(std::sqrt(1. / 3.), 2000));
}

TEST_F(NeutronTest, HydrogenCaptureGivesTheDeuteronLine)
{
  G4HadronicFinalState fs;
  for (int i = 0; i < 100; ++i) {
    G4NeutronCaptureModel::SampleFinalState(Neutron(kThermal), *NistElement(1), fs);
    ASSERT_FALSE(fs.ProjectileSurvives());
    ASSERT_EQ(fs.GetNumberOfSecondaries(), 1u);
    const G4DynamicParticle& gamma = *fs.GetSecondary(0);
    EXPECT_EQ(gamma.GetDefinition(), G4Gamma::Gamma());
    EXPECT_NEAR(gamma.GetKineticEnergy(), 2.2246 * MeV, 0.02 * 2.2246 * MeV);
    // The binding energy less the deuteron's recoil, E^2 / (2 M_d) = 1.3 keV.
    EXPECT_NEAR(gamma.GetKineticEnergy(), 2.22325 * MeV, 0.05 * keV);
    EXPECT_NEAR(fs.GetMassEnergyReleased(), 2.22457 * MeV, 0.05 * keV);
    EXPECT_NEAR(fs.GetLocalEnergyDeposit(), 1.32 * keV, 0.05 * keV);
    EXPECT_LT(Imbalance(kThermal, fs), 1e-10);
  }
}

TEST_F(NeutronTest, EveryCaptureConservesEnergy)
{
  struct Case
  {
    G4int Z;
    G4double line;  // MeV: separation energy of the compound (0: not checked)
  };
  // AME2020 separation energies of the compound nuclei (2H, 13C, 17O, 24Na,
  // 36Cl, 57Fe, 114Cd, 158Gd, 208Pb, 239U).
  // Ytterbium is not in the element table.
  const Case cases[] = {{1, 2.2246}, {3, 0.},  {5, 0.}, {6, 4.946}, {7, 0.},  {8, 4.143},
                        {11, 6.959}, {17, 8.580}, {26, 7.646}, {48, 9.043}, {64, 7.937},
                        {70, 0.},    {82, 7.368}, {92, 4.806}};
  G4HadronicFinalState fs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Z);
    for (G4double energy : {kThermal, 10. * eV, 1. * MeV}) {
      const G4DynamicParticle neutron = Neutron(energy);
      for (int i = 0; i < 300; ++i) {
        G4NeutronCaptureModel::SampleFinalState(neutron, *NistElement(c.Z), fs);
        ASSERT_LT(Imbalance(energy, fs), 1e-10);
        ASSERT_GT(fs.GetMassEnergyReleased(), 0.);
        ASSERT_GE(fs.GetLocalEnergyDeposit(), 0.);
        ASSERT_LE(fs.GetNumberOfSecondaries(), 4u);
        if (c.line > 0. && energy == kThermal) {
          ASSERT_NEAR(fs.GetMassEnergyReleased(), c.line * MeV, 0.01 * MeV);
          // Only the recoil stays: E^2 / 2M of the gammas, a keV or two.
          ASSERT_LT(fs.GetLocalEnergyDeposit(), 2. * keV);
        }
      }
    }
  }
}

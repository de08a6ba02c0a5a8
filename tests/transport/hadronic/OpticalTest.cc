#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "G4CerenkovModel.hh"
#include "G4DynamicParticle.hh"
#include "G4Electron.hh"
#include "G4FresnelModel.hh"
#include "G4Material.hh"
#include "G4MaterialPropertiesTable.hh"
#include "G4OpticalPhoton.hh"
#include "G4OpticalPhotonBudget.hh"
#include "G4PhysicalConstants.hh"
#include "G4ScintillationModel.hh"
#include "G4SystemOfUnits.hh"
#include "HadronicTestSupport.hh"

namespace
{
// A material of its own for each test, so that tables do not leak between them.
G4Material* FreshMaterial(const std::string& name)
{
  auto* material = new G4Material(name, 1., 1. * g / mole, 1. * g / cm3);
  material->SetMaterialPropertiesTable(new G4MaterialPropertiesTable());
  return material;
}

void Release(std::vector<G4OpticalSecondary>& photons)
{
  for (G4OpticalSecondary& p : photons) delete p.photon;
  photons.clear();
}

class OpticalTest : public ::testing::Test
{
protected:
  void SetUp() override { G4Random::setTheSeed(18880214); }
  void TearDown() override { EXPECT_EQ(output.err, ""); }
  KernelOutput output;
};
}  // namespace

TEST_F(OpticalTest, CerenkovYieldFollowsFrankTamm)
{
  // n = 1.5 from 1.5 to 3.5 eV; a 1 MeV electron (beta = 0.9411):
  // dN/dx = 369.8 /(eV cm) x 2 eV x (1 - 1 / (n beta)^2) = 368.5 per cm.
  G4Material* material = FreshMaterial("CerenkovFlat");
  material->GetMaterialPropertiesTable()->AddProperty("RINDEX", {1.5 * eV, 3.5 * eV}, {1.5, 1.5});
  const G4DynamicParticle electron(G4Electron::Electron(), G4ThreeVector(0., 0., 1.), 1. * MeV);
  const G4double beta = electron.GetBeta();
  EXPECT_NEAR(beta, 0.94108, 1e-4);
  G4CerenkovModel model;
  const G4double expected = 369.81 * 2. * (1. - 1. / (2.25 * beta * beta));
  EXPECT_NEAR(model.MeanNumberOfPhotons(*material, -1., beta) * cm, expected, 1e-3 * expected);
  EXPECT_NEAR(model.ThresholdBeta(*material), 1. / 1.5, 1e-12);
  // Below threshold, and without an index, nothing.
  EXPECT_EQ(model.MeanNumberOfPhotons(*material, 1., 0.6), 0.);
  EXPECT_EQ(model.MeanNumberOfPhotons(*Nist("G4_WATER"), 1., 0.99), 0.);

  // Every photon on the cone, polarised across it, energies flat.
  std::vector<G4OpticalSecondary> photons;
  const G4ThreeVector direction = G4ThreeVector(1., 2., 2.).unit();
  ASSERT_EQ(model.GeneratePhotons(20000, *material, beta, beta, direction, photons), 20000);
  G4double sumEnergy = 0.;
  for (const G4OpticalSecondary& p : photons) {
    ASSERT_EQ(p.photon->GetDefinition(), G4OpticalPhoton::OpticalPhoton());
    const G4ThreeVector& d = p.photon->GetMomentumDirection();
    const G4ThreeVector& e = p.photon->GetPolarization();
    ASSERT_NEAR(d.dot(direction), 1. / (1.5 * beta), 1e-9);
    ASSERT_NEAR(e.dot(d), 0., 1e-9);
    ASSERT_NEAR(e.mag(), 1., 1e-9);
    // In the plane of the particle and the photon.
    ASSERT_NEAR(e.dot(direction.cross(d)), 0., 1e-9);
    ASSERT_GE(p.stepFraction, 0.);
    ASSERT_LT(p.stepFraction, 1.);
    sumEnergy += p.photon->GetKineticEnergy();
  }
  EXPECT_NEAR(sumEnergy / 20000. / eV, 2.5, 4. * StandardError(2. / std::sqrt(12.), 20000));
  Release(photons);
}

TEST_F(OpticalTest, CerenkovYieldOverAPartlyRadiatingSpectrum)
{
  // The index rises from 1.30 to 1.60 between 2 and 4 eV: at beta = 0.7 only
  // energies with n > 1/0.7 = 1.4286 radiate. Against a fine numerical sum.
  G4Material* material = FreshMaterial("CerenkovRising");
  material->GetMaterialPropertiesTable()->AddProperty("RINDEX", {2. * eV, 3. * eV, 4. * eV},
                                                      {1.30, 1.45, 1.60});
  G4CerenkovModel model;
  const G4double beta = 0.7;
  G4double integral = 0.;
  const int steps = 200000;
  for (int i = 0; i < steps; ++i) {
    const G4double e = 2. + 2. * (i + 0.5) / steps;
    const G4double n = e < 3. ? 1.30 + 0.15 * (e - 2.) : 1.45 + 0.15 * (e - 3.);
    const G4double w = 1. - 1. / (n * n * beta * beta);
    if (w > 0.) integral += w * 2. / steps;
  }
  const G4double expected = fine_structure_const / hbarc * integral * eV;
  EXPECT_NEAR(model.MeanNumberOfPhotons(*material, 1., beta), expected, 1e-5 * expected);
  // Charge enters squared.
  EXPECT_NEAR(model.MeanNumberOfPhotons(*material, 2., beta), 4. * expected, 4e-5 * expected);

  // The sampled photons come only from the radiating part.
  std::vector<G4OpticalSecondary> photons;
  model.GeneratePhotons(2000, *material, beta, beta, G4ThreeVector(0., 0., 1.), photons);
  for (const G4OpticalSecondary& p : photons) ASSERT_GT(p.photon->GetKineticEnergy(), 2.857 * eV);
  Release(photons);
}

TEST_F(OpticalTest, ScintillationNeedsAnEmissionSpectrum)
{
  // Yield and resolution alone (as the program's scintillator has them) do
  // not make light.
  G4Material* bare = FreshMaterial("ScintillatorWithoutSpectrum");
  bare->GetMaterialPropertiesTable()->AddConstProperty("SCINTILLATIONYIELD", 10000. / MeV);
  bare->GetMaterialPropertiesTable()->AddConstProperty("RESOLUTIONSCALE", 1.);
  G4ScintillationModel model;
  EXPECT_FALSE(model.Scintillates(*bare));
  EXPECT_EQ(model.SampleNumberOfPhotons(*bare, 1. * MeV), 0);
  EXPECT_FALSE(model.Scintillates(*Nist("G4_WATER")));
}

TEST_F(OpticalTest, ScintillationYieldSpectrumAndTiming)
{
  G4Material* material = FreshMaterial("TwoComponentScintillator");
  G4MaterialPropertiesTable* table = material->GetMaterialPropertiesTable();
  // A rising ramp from 2 to 3 eV (mean 2.667 eV) and a line-like box at 3.1 eV.
  table->AddProperty("SCINTILLATIONCOMPONENT1", {2. * eV, 3. * eV}, {0., 1.});
  table->AddProperty("SCINTILLATIONCOMPONENT2", {3.0 * eV, 3.2 * eV}, {1., 1.});
  table->AddConstProperty("SCINTILLATIONYIELD", 1000. / MeV);
  table->AddConstProperty("RESOLUTIONSCALE", 2.);
  table->AddConstProperty("SCINTILLATIONYIELD1", 3.);
  table->AddConstProperty("SCINTILLATIONYIELD2", 1.);
  table->AddConstProperty("SCINTILLATIONTIMECONSTANT1", 10. * ns);
  table->AddConstProperty("SCINTILLATIONTIMECONSTANT2", 100. * ns);

  G4ScintillationModel model;
  ASSERT_TRUE(model.Scintillates(*material));
  EXPECT_DOUBLE_EQ(model.MeanNumberOfPhotons(*material, 2. * MeV), 2000.);

  // Gaussian count: mean 1000, width 2 x sqrt(1000).
  const int draws = 4000;
  G4double sum = 0.;
  G4double sum2 = 0.;
  for (int i = 0; i < draws; ++i) {
    const G4double n = static_cast<G4double>(model.SampleNumberOfPhotons(*material, 1. * MeV));
    sum += n;
    sum2 += n * n;
  }
  const G4double mean = sum / draws;
  const G4double sigma = std::sqrt(sum2 / draws - mean * mean);
  EXPECT_NEAR(mean, 1000., 4. * StandardError(63.2, draws));
  EXPECT_NEAR(sigma, 2. * std::sqrt(1000.), 0.05 * 63.2);
  // Small deposits: Poisson.
  sum = 0.;
  for (int i = 0; i < draws; ++i)
    sum += static_cast<G4double>(model.SampleNumberOfPhotons(*material, 3. * keV));
  EXPECT_NEAR(sum / draws, 3., 4. * StandardError(std::sqrt(3.), draws));

  std::vector<G4OpticalSecondary> photons;
  const int n = 40000;
  ASSERT_EQ(model.GeneratePhotons(n, *material, photons), n);
  G4double rampEnergy = 0.;
  G4double rampDelay = 0.;
  G4double boxDelay = 0.;
  int ramp = 0;
  G4ThreeVector sumDirection;
  for (const G4OpticalSecondary& p : photons) {
    const G4double e = p.photon->GetKineticEnergy();
    ASSERT_GE(e, 2. * eV);
    ASSERT_LE(e, 3.2 * eV);
    ASSERT_NEAR(p.photon->GetPolarization().dot(p.photon->GetMomentumDirection()), 0., 1e-9);
    sumDirection += p.photon->GetMomentumDirection();
    if (e < 3. * eV) {
      ++ramp;
      rampEnergy += e;
      rampDelay += p.delay;
    }
    else {
      boxDelay += p.delay;
    }
  }
  EXPECT_NEAR(static_cast<G4double>(ramp) / n, 0.75, 4. * std::sqrt(0.75 * 0.25 / n));
  EXPECT_NEAR(rampEnergy / ramp / eV, 8. / 3., 4. * StandardError(1. / std::sqrt(18.), ramp));
  EXPECT_NEAR(rampDelay / ramp / ns, 10., 4. * StandardError(10., ramp));
  EXPECT_NEAR(boxDelay / (n - ramp) / ns, 100., 4. * StandardError(100., n - ramp));
  EXPECT_LT(sumDirection.mag() / n, 4. / std::sqrt(static_cast<G4double>(n)));
  Release(photons);
}

TEST_F(OpticalTest, FresnelReflectanceAtNormalIncidence)
{
  const G4double cases[][2] = {{1.0, 1.5}, {1.5, 1.0}, {1.33, 1.58}, {1.58, 1.0}};
  for (const auto& c : cases) {
    const G4double expected = std::pow((c[0] - c[1]) / (c[0] + c[1]), 2.);
    EXPECT_NEAR(G4FresnelModel::Reflectance(1., c[0], c[1], 0.3), expected, 1e-12);
    // Sampled: the share of reflected photons.
    const int n = 100000;
    int reflected = 0;
    G4ThreeVector d;
    G4ThreeVector e;
    for (int i = 0; i < n; ++i) {
      const G4OpBoundaryProcessStatus status =
        G4FresnelModel::Interact(G4ThreeVector(0., 0., 1.), G4ThreeVector(1., 0., 0.),
                                 G4ThreeVector(0., 0., 1.), c[0], c[1], G4UniformRand(), d, e);
      if (status == FresnelReflection) {
        ++reflected;
        ASSERT_NEAR(d.z(), -1., 1e-12);
      }
      else {
        ASSERT_EQ(status, FresnelRefraction);
        ASSERT_NEAR(d.z(), 1., 1e-12);
      }
      ASSERT_NEAR(e.dot(d), 0., 1e-12);
    }
    EXPECT_NEAR(static_cast<G4double>(reflected) / n, expected,
                4. * std::sqrt(expected * (1. - expected) / n));
  }
}

TEST_F(OpticalTest, FresnelObliqueIncidenceAndTotalInternalReflection)
{
  const G4double n1 = 1.58;
  const G4double n2 = 1.0;
  const G4ThreeVector normal(0., 0., 1.);  // either orientation is accepted
  G4ThreeVector d;
  G4ThreeVector e;
  // Past the critical angle (39.27 degrees): always reflected, mirror image.
  for (G4double angle : {40. * deg, 60. * deg, 89. * deg}) {
    const G4ThreeVector in(std::sin(angle), 0., std::cos(angle));
    EXPECT_EQ(
      G4FresnelModel::Interact(in, G4ThreeVector(0., 1., 0.), normal, n1, n2, 0.999999, d, e),
      TotalInternalReflection);
    EXPECT_NEAR(d.x(), in.x(), 1e-12);
    EXPECT_NEAR(d.z(), -in.z(), 1e-12);
    EXPECT_NEAR(G4FresnelModel::Reflectance(std::cos(angle), n1, n2, 0.5), 1., 1e-12);
  }
  // Below it: Snell's law for the refracted photon.
  const G4double angle = 30. * deg;
  const G4ThreeVector in(std::sin(angle), 0., std::cos(angle));
  ASSERT_EQ(
    G4FresnelModel::Interact(in, G4ThreeVector(0., 1., 0.), -normal, n1, n2, 0.999999, d, e),
    FresnelRefraction);
  EXPECT_NEAR(d.x(), n1 / n2 * std::sin(angle), 1e-12);
  EXPECT_GT(d.z(), 0.);
  EXPECT_NEAR(e.dot(d), 0., 1e-12);
  // s-polarised light stays s-polarised.
  EXPECT_NEAR(std::abs(e.y()), 1., 1e-12);

  // At Brewster's angle p-polarised light is not reflected at all, while
  // s-polarised light is (catches a wrong sign in r_p).
  const G4double brewster = std::atan(1.5 / 1.0);
  EXPECT_NEAR(G4FresnelModel::Reflectance(std::cos(brewster), 1.0, 1.5, 0.), 0., 1e-12);
  EXPECT_GT(G4FresnelModel::Reflectance(std::cos(brewster), 1.0, 1.5, 1.), 0.1);
  // Energy: reflected and transmitted intensities add up for either
  // polarisation (transmittance = n2 cos t / (n1 cos i) t^2).
  const G4double cosI = std::cos(50. * deg);
  const G4double cosT = std::sqrt(1. - std::pow(1.0 / 1.5 * std::sin(50. * deg), 2.));
  const G4double ts = 2. * 1.0 * cosI / (1.0 * cosI + 1.5 * cosT);
  EXPECT_NEAR(G4FresnelModel::Reflectance(cosI, 1.0, 1.5, 1.) + 1.5 * cosT / (1.0 * cosI) * ts * ts,
              1., 1e-12);
  // Equal indices: nothing happens.
  EXPECT_EQ(G4FresnelModel::Interact(in, G4ThreeVector(0., 1., 0.), normal, 1.4, 1.4, 0.5, d, e),
            SameMaterial);
  EXPECT_EQ(d, in);
}

TEST_F(OpticalTest, PhotonBudgetCapsEachEventAndWarnsOncePerRun)
{
  G4OpticalPhotonBudget& budget = *G4OpticalPhotonBudget::Instance();
  EXPECT_EQ(budget.GetMaxPhotonsPerEvent(), 100000);
  budget.SetMaxPhotonsPerEvent(100);
  budget.BeginRun();
  EXPECT_EQ(budget.Grant(60), 60);
  EXPECT_EQ(output.err, "");
  EXPECT_EQ(budget.Grant(60), 40);
  EXPECT_TRUE(budget.LimitReachedThisEvent());
  EXPECT_EQ(budget.Grant(10), 0);
  EXPECT_EQ(Occurrences(output.err, "optical photons"), 1u);
  // The next event starts afresh and, reaching the cap again, stays quiet.
  budget.BeginEvent();
  EXPECT_FALSE(budget.LimitReachedThisEvent());
  EXPECT_EQ(budget.Grant(150), 100);
  EXPECT_EQ(budget.GetLimitedEventsThisRun(), 2);
  EXPECT_EQ(Occurrences(output.err, "optical photons"), 1u);
  // A new run re-arms the warning.
  budget.BeginRun();
  EXPECT_EQ(budget.Grant(101), 100);
  EXPECT_EQ(Occurrences(output.err, "optical photons"), 2u);
  // A negative cap is refused.
  budget.SetMaxPhotonsPerEvent(-5);
  EXPECT_EQ(budget.GetMaxPhotonsPerEvent(), 100);

  budget.SetMaxPhotonsPerEvent(G4OpticalPhotonBudget::DefaultMaxPhotonsPerEvent());
  budget.BeginRun();
  output.err.clear();
}

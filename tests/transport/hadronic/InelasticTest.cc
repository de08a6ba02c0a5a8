/*
 * Exercises the inelastic cross sections and the final-state model directly, with no run manager,
 * geometry or tracking. Cross sections are compared with measured values and checked at their
 * thresholds; final states are sampled many times per projectile and target, then tested for
 * energy balance, sensible secondaries and the direction and speed of what comes out. Samples go
 * into a G4HadronicFinalState that is reused from one call to the next, so it must be read before
 * the next sampling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "G4Alpha.hh"
#include "G4DynamicParticle.hh"
#include "G4Gamma.hh"
#include "G4GenericIon.hh"
#include "G4HadronInelasticModel.hh"
#include "G4HadronInelasticXS.hh"
#include "G4HadronicFinalState.hh"
#include "G4IonTable.hh"
#include "G4Neutron.hh"
#include "G4PionMinus.hh"
#include "G4PionPlus.hh"
#include "G4Proton.hh"
#include "G4SystemOfUnits.hh"
#include "HadronicTestSupport.hh"

namespace
{
// Reseeding before each test keeps its samples independent of which tests ran earlier. Anything
// printed on the error stream fails the test.
class InelasticTest : public ::testing::Test
{
protected:
  void SetUp() override { G4Random::setTheSeed(19830501); }
  void TearDown() override { EXPECT_EQ(output.err, ""); }
  KernelOutput output;
};

// Sums atoms per volume times cross section per atom over the elements. The result is an inverse
// length in internal units, so multiplying it by cm gives the number per centimetre.
G4double MacroscopicCrossSection(const G4ParticleDefinition& particle, G4double energy,
                                 const G4Material& material)
{
  G4double sum = 0.;
  for (size_t i = 0; i < material.GetNumberOfElements(); ++i) {
    sum += material.GetVecNbOfAtomsPerVolume()[i] *
           G4HadronInelasticXS::ElementCrossSection(particle, energy,
                                                    *material.GetElement(static_cast<G4int>(i)));
  }
  return sum;
}
}  // namespace

TEST_F(InelasticTest, HundredMeVProtonsInWater)
{
  // About 1 % per cm; 9 % of the protons interact in 10 cm (at fixed energy).
  const G4double sigma =
    MacroscopicCrossSection(*G4Proton::Proton(), 100. * MeV, *Nist("G4_WATER"));
  // The share that interacts in 10 cm: 0.0098 /cm gives 1 - exp(-0.098) = 0.093, inside the band
  // of 0.09 +- 0.015.
  const G4double fraction = 1. - std::exp(-sigma * 10. * cm);
  EXPECT_NEAR(fraction, 0.09, 0.015);
  EXPECT_NEAR(sigma * cm, 0.0098, 0.0010);
}

TEST_F(InelasticTest, CrossSectionsAgainstMeasuredValues)
{
  // The energy is the total kinetic energy, so 3000 MeV for carbon is 250 MeV per nucleon. The
  // tolerance is relative: 860 mb with 0.08 accepts about 791 to 929 mb.
  struct Case
  {
    const G4ParticleDefinition* particle;
    G4double energy;
    G4int Z;
    G4int A;
    G4double expected;  // mb
    G4double tolerance;
  };
  G4IonTable* ions = G4IonTable::GetIonTable();
  const Case cases[] = {
    // Proton reaction cross sections (Renberg et al. 1972; Bauhof 1986).
    {G4Proton::Proton(), 200. * MeV, 6, 12, 220., 0.08},
    {G4Proton::Proton(), 100. * MeV, 8, 16, 300., 0.10},
    {G4Proton::Proton(), 500. * MeV, 82, 208, 1730., 0.10},
    // 12C + 12C near 250 MeV/u (Kox et al. 1987).
    {ions->GetIon(6, 12), 3000. * MeV, 6, 12, 860., 0.08},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.particle->GetParticleName() + " on A=" + std::to_string(c.A));
    const G4double sigma =
      G4HadronInelasticXS::ElementCrossSection(*c.particle, c.energy, c.Z, c.A) / millibarn;
    EXPECT_NEAR(sigma, c.expected, c.tolerance * c.expected);
  }
}

TEST_F(InelasticTest, ThresholdsAndFreeNucleons)
{
  const G4Element& oxygen = *NistElement(8);
  const G4Element& hydrogen = *NistElement(1);
  // Below the Coulomb barrier nothing happens; neutrons only above 20 MeV.
  EXPECT_EQ(G4HadronInelasticXS::ElementCrossSection(*G4Proton::Proton(), 1. * MeV, oxygen), 0.);
  EXPECT_EQ(G4HadronInelasticXS::ElementCrossSection(*G4Neutron::Neutron(), 19. * MeV, oxygen), 0.);
  // With the zero at 19 MeV this brackets the neutron threshold from both sides.
  EXPECT_GT(G4HadronInelasticXS::ElementCrossSection(*G4Neutron::Neutron(), 21. * MeV, oxygen), 0.);
  EXPECT_EQ(G4HadronInelasticXS::ElementCrossSection(*G4Proton::Proton(), 200. * MeV, hydrogen),
            0.);
  // An ion on hydrogen is a proton on the ion at the same speed.
  const G4ParticleDefinition& carbon = *G4IonTable::GetIonTable()->GetIon(6, 12);
  // The carbon's 2400 MeV shared by 12 nucleons is 200 MeV each, the energy handed to the proton
  // formula with carbon (Z = 6, A = 12) as the target.
  EXPECT_NEAR(G4HadronInelasticXS::ElementCrossSection(carbon, 12. * 200. * MeV, hydrogen),
              G4HadronInelasticXS::ProtonNucleusCrossSection(200. * MeV, 6, 12), 1e-9 * barn);
  EXPECT_FALSE(G4HadronInelasticXS::IsApplicable(*G4Gamma::Gamma()));
  EXPECT_TRUE(G4HadronInelasticXS::IsApplicable(*G4PionMinus::PionMinus()));
  EXPECT_TRUE(G4HadronInelasticXS::IsApplicable(carbon));
  EXPECT_TRUE(G4HadronInelasticXS::IsApplicable(*G4GenericIon::GenericIon()));
}

TEST_F(InelasticTest, EveryFinalStateConservesEnergy)
{
  struct Case
  {
    const G4ParticleDefinition* particle;
    G4double energy;
    G4int Z;
    G4int A;
  };
  G4IonTable* ions = G4IonTable::GetIonTable();
  const Case cases[] = {
    {G4Proton::Proton(), 100. * MeV, 8, 16},     {G4Proton::Proton(), 15. * MeV, 6, 12},
    {G4Proton::Proton(), 250. * MeV, 82, 208},   {G4Proton::Proton(), 2. * GeV, 26, 56},
    {G4Neutron::Neutron(), 50. * MeV, 6, 12},    {G4PionPlus::PionPlus(), 200. * MeV, 8, 16},
    {G4PionMinus::PionMinus(), 100. * MeV, 20, 40},
    {G4Alpha::Alpha(), 400. * MeV, 8, 16},       {ions->GetIon(6, 12), 3480. * MeV, 8, 16},
    {ions->GetIon(6, 12), 3480. * MeV, 1, 1},    {ions->GetIon(6, 12), 60. * MeV, 8, 16},
    {ions->GetIon(8, 16), 4000. * MeV, 82, 208}, {ions->GetIon(1, 2), 200. * MeV, 6, 12},
  };
  // One object serves all samples, so SampleFinalState has to replace the earlier content.
  // Secondaries left over from previous calls would soon exceed the count allowed below.
  G4HadronicFinalState fs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.particle->GetParticleName() + " " + std::to_string(c.energy) + " MeV on A=" +
                 std::to_string(c.A));
    const G4DynamicParticle projectile(c.particle, G4ThreeVector(0., 0., 1.), c.energy);
    G4double sumDeposit = 0.;
    const int n = 500;
    for (int i = 0; i < n; ++i) {
      G4HadronInelasticModel::SampleFinalState(projectile, c.Z, c.A, fs);
      ASSERT_FALSE(fs.ProjectileSurvives());
      const G4double in = c.energy + fs.GetMassEnergyReleased();
      const G4double out = fs.GetOutgoingKineticEnergy() + fs.GetLocalEnergyDeposit();
      // The tolerance scales with kinetic plus rest energy, since the released energy is a small
      // difference of large masses. For a 100 MeV proton it is about 1 eV.
      ASSERT_NEAR(in, out, 1e-9 * (c.energy + projectile.GetMass()));
      ASSERT_GE(fs.GetLocalEnergyDeposit(), 0.);
      ASSERT_GE(fs.GetNumberOfSecondaries(), 1u);
      // One particle per available nucleon and eight more: a proton on oxygen may give at most 16
      // + 1 + 8 = 25.
      ASSERT_LE(static_cast<G4int>(fs.GetNumberOfSecondaries()),
                c.A + c.particle->GetBaryonNumber() + 8);
      for (size_t k = 0; k < fs.GetNumberOfSecondaries(); ++k) {
        const G4DynamicParticle& s = *fs.GetSecondary(k);
        ASSERT_GE(s.GetKineticEnergy(), 0.);
        ASSERT_NEAR(s.GetMomentumDirection().mag(), 1., 1e-12);
      }
      sumDeposit += fs.GetLocalEnergyDeposit();
    }
    // What stays on the spot is the slow residual's recoil: the centre of
    // mass's motion and the kick of the evaporated nucleons, a few per cent
    // of the energy brought in (a pion brings its mass too), not a sink for
    // the rest.
    const G4double targetMass = c.A * 931.5 * MeV;
    // Share of the beam energy tied up in the motion of the centre of mass. For a proton on oxygen
    // it is 938 / (938 + 14904) = 0.059, so at 100 MeV the mean deposit must stay below 5.9 + 5 +
    // 2 = 12.9 MeV.
    const G4double centreOfMassShare = projectile.GetMass() / (projectile.GetMass() + targetMass);
    const G4double brought =
      c.energy + (c.particle->GetBaryonNumber() == 0 ? projectile.GetMass() : 0.);
    EXPECT_LT(sumDeposit / n, centreOfMassShare * c.energy + 0.05 * brought + 2. * MeV);
  }
}

TEST_F(InelasticTest, NucleonsComeOutForwardAndIonsLeaveAFragment)
{
  G4HadronicFinalState fs;
  // 100 MeV protons on oxygen: the fastest nucleon keeps to the beam's side.
  const G4DynamicParticle proton(G4Proton::Proton(), G4ThreeVector(0., 0., 1.), 100. * MeV);
  G4double sumCos = 0.;
  G4double sumNucleons = 0.;
  const int n = 2000;
  for (int i = 0; i < n; ++i) {
    G4HadronInelasticModel::SampleFinalState(proton, 8, 16, fs);
    const G4DynamicParticle* fastest = nullptr;
    for (size_t k = 0; k < fs.GetNumberOfSecondaries(); ++k) {
      const G4DynamicParticle* s = fs.GetSecondary(k);
      // Gammas are skipped, so the count and the search for the fastest cover all other
      // secondaries; a nuclear fragment counts as one.
      if (s->GetDefinition() == G4Gamma::Gamma()) continue;
      sumNucleons += 1.;
      if (fastest == nullptr || s->GetKineticEnergy() > fastest->GetKineticEnergy()) fastest = s;
    }
    ASSERT_NE(fastest, nullptr);
    sumCos += fastest->GetMomentumDirection().z();
  }
  // Directions without memory of the beam would average to zero.
  EXPECT_GT(sumCos / n, 0.4);
  EXPECT_GT(sumNucleons / n, 1.5);
  EXPECT_LT(sumNucleons / n, 6.);

  // 290 MeV/u carbon: in most reactions an ion flies on near the beam's speed.
  const G4DynamicParticle carbon(G4IonTable::GetIonTable()->GetIon(6, 12),
                                 G4ThreeVector(0., 0., 1.), 12. * 290. * MeV);
  int withFragment = 0;
  for (int i = 0; i < n; ++i) {
    G4HadronInelasticModel::SampleFinalState(carbon, 8, 16, fs);
    for (size_t k = 0; k < fs.GetNumberOfSecondaries(); ++k) {
      const G4DynamicParticle& s = *fs.GetSecondary(k);
      const G4int A = s.GetDefinition()->GetBaryonNumber();
      // Half the beam's 290 MeV per nucleon and a cone of about 26 degrees select a surviving
      // piece of the projectile. Testing A first drops gammas and single nucleons and avoids
      // dividing by zero.
      if (A >= 2 && s.GetKineticEnergy() / A > 150. * MeV && s.GetMomentumDirection().z() > 0.9) {
        ++withFragment;
        // Stopping at the first match counts a reaction once even if it yields two fast fragments,
        // so the total can be compared with half the samples.
        break;
      }
    }
  }
  EXPECT_GT(withFragment, n / 2);
}

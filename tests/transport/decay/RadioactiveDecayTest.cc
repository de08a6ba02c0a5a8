#include <gtest/gtest.h>

#include <memory>

#include "DecayTestSupport.hh"
#include "G4DecayTable.hh"
#include "G4IonTable.hh"
#include "G4NuclearDecayChannel.hh"
#include "G4NuclearLevelScheme.hh"
#include "G4NucleiProperties.hh"
#include "G4NuclideTable.hh"
#include "G4PhysicalConstants.hh"
#include "G4RadionuclideData.hh"
#include "G4RadionuclideTable.hh"
#include "G4SystemOfUnits.hh"

namespace
{
class RadioactiveDecay : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { ConstructAllParticles(); }
  void SetUp() override { G4Random::setTheSeed(20240611); }

  static G4RadionuclideTable* Table() { return G4RadionuclideTable::GetRadionuclideTable(); }
  static const G4ParticleDefinition* Ion(G4int Z, G4int A, G4double E = 0.0)
  {
    return G4IonTable::GetIonTable()->GetIon(Z, A, E);
  }
  static std::unique_ptr<G4DecayProducts> Decay(const G4ParticleDefinition* ion)
  {
    return std::unique_ptr<G4DecayProducts>(Table()->DecayIt(ion));
  }

  // Per decay of the nuclide: photons within 1 keV of each line, positrons,
  // and the channels' shares; isomers among the products decay in turn.
  struct Tally
  {
    G4int decays = 0;
    std::vector<G4double> lines;
    std::vector<G4int> photons;
    G4int positrons = 0;
    G4int conversionElectrons = 0;
  };
  static Tally Count(const G4ParticleDefinition* ion, std::vector<G4double> lines, G4int n,
                     G4bool followIsomers)
  {
    Tally tally;
    tally.decays = n;
    tally.lines = lines;
    tally.photons.assign(lines.size(), 0);
    for (G4int i = 0; i < n; ++i) {
      std::vector<std::unique_ptr<G4DecayProducts>> chain;
      chain.push_back(Decay(ion));
      for (std::size_t k = 0; k < chain.size(); ++k) {
        const G4DecayProducts& products = *chain[k];
        for (G4int d = 0; d < products.entries(); ++d) {
          const G4DynamicParticle* p = products[d];
          const G4String& name = p->GetDefinition()->GetParticleName();
          if (name == "gamma") {
            for (std::size_t l = 0; l < lines.size(); ++l) {
              if (std::abs(p->GetKineticEnergy() - lines[l] * keV) < 1.0 * keV)
                ++tally.photons[l];
            }
          }
          if (name == "e+") ++tally.positrons;
          if (k > 0 && name == "e-") ++tally.conversionElectrons;
          if (followIsomers && G4IonTable::IsIon(p->GetDefinition()) &&
              Table()->IsRadioactive(p->GetDefinition()) &&
              p->GetDefinition()->GetAtomicMass() == ion->GetAtomicMass() &&
              p->GetDefinition() != ion)
            chain.push_back(Decay(p->GetDefinition()));
        }
      }
    }
    return tally;
  }
};
}  // namespace

TEST_F(RadioactiveDecay, DataAgreeWithTheNuclideTableAndTheIonMasses)
{
  const G4NuclideTable* nuclides = G4NuclideTable::GetNuclideTable();
  for (const auto& nuclide : Table()->GetNuclides()) {
    const G4ParticleDefinition* ion = Ion(nuclide.Z, nuclide.A, nuclide.level);
    ASSERT_NE(ion, nullptr);
    SCOPED_TRACE(ion->GetParticleName());
    // Half-lives are the nuclide table's, not a copy.
    const G4double meanLife = nuclides->GetMeanLife(nuclide.Z, nuclide.A, nuclide.level);
    EXPECT_GT(meanLife, 0.0);
    EXPECT_EQ(Table()->GetMeanLife(ion), meanLife);

    G4double percent = 0.0;
    G4int branches = 0;
    for (G4int i = 0; i < G4RadionuclideData::GetNumberOfBranches(); ++i) {
      const G4RadionuclideBranch& b = G4RadionuclideData::GetBranch(i);
      if (b.Z != nuclide.Z || b.A != nuclide.A || std::abs(b.level * keV - nuclide.level) > eV)
        continue;
      ++branches;
      percent += b.percent;
      // The published Q against the evaluated atomic masses the ion table
      // is built on.
      using Mode = G4RadioactiveDecayMode;
      const G4int Z = b.Z;
      const G4int A = b.A;
      G4double Q = b.level * keV;
      if (b.mode == Mode::BetaMinus)
        Q = G4NucleiProperties::GetAtomicMass(A, Z) - G4NucleiProperties::GetAtomicMass(A, Z + 1);
      else if (b.mode == Mode::BetaPlus || b.mode == Mode::ElectronCapture)
        Q = G4NucleiProperties::GetAtomicMass(A, Z) - G4NucleiProperties::GetAtomicMass(A, Z - 1);
      else if (b.mode == Mode::Alpha)
        Q = G4NucleiProperties::GetAtomicMass(A, Z) -
            G4NucleiProperties::GetAtomicMass(A - 4, Z - 2) -
            G4NucleiProperties::GetAtomicMass(4, 2);
      EXPECT_NEAR(Q / keV, b.Q, 3.0);
    }
    EXPECT_NEAR(percent, 100.0, 1e-6);
    const G4DecayTable* table = Table()->GetDecayTable(ion);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->entries(), branches);
    for (G4int c = 0; c < table->entries(); ++c) {
      const auto* channel = static_cast<const G4NuclearDecayChannel*>(table->GetDecayChannel(c));
      EXPECT_TRUE(channel->IsAllowed());
      const G4ParticleDefinition* daughter = channel->GetDaughter(0);
      ASSERT_NE(daughter, nullptr);
      EXPECT_TRUE(Table()
                    ->GetLevelScheme(daughter->GetAtomicNumber(), daughter->GetAtomicMass())
                    ->IsComplete());
    }
  }
  EXPECT_GE(Table()->GetNuclides().size(), 14u);
}

TEST_F(RadioactiveDecay, EveryNuclideConservesEnergyAndMomentumAtRestAndInFlight)
{
  for (const auto& nuclide : Table()->GetNuclides()) {
    const G4ParticleDefinition* ion = Ion(nuclide.Z, nuclide.A, nuclide.level);
    SCOPED_TRACE(ion->GetParticleName());
    const G4double M = ion->GetPDGMass();
    for (G4int i = 0; i < 2000; ++i) {
      auto products = Decay(ion);
      ASSERT_NE(products, nullptr);
      EXPECT_TRUE(products->IsChecked());
      EXPECT_GE(products->GetLocalEnergyDeposit(), 0.0);
      // The kinetic energy set free is the mass lost, and an electron mass
      // for each electron the atom gave (capture, conversion).
      Balance sum = Sum(*products);
      G4double massLost = M;
      G4int ions = 0;
      for (G4int d = 0; d < products->entries(); ++d) {
        const G4DynamicParticle* p = (*products)[d];
        massLost -= p->GetMass();
        if (G4IonTable::IsIon(p->GetDefinition()) && p->GetDefinition()->GetAtomicMass() > 4)
          ++ions;
      }
      const G4double fromAtom = std::round((sum.kinetic - massLost) / electron_mass_c2);
      EXPECT_NEAR(sum.kinetic - massLost, fromAtom * electron_mass_c2, 1e-9 * MeV);
      EXPECT_NEAR(sum.momentum.mag(), 0.0, 1e-9 * MeV);
      EXPECT_EQ(ions, nuclide.A > 4 ? 1 : 0);

      // 10 MeV per nucleon along x.
      const G4double E = M + 10.0 * MeV * nuclide.A;
      products->Boost(E, G4ThreeVector(1, 0, 0));
      EXPECT_TRUE(products->IsChecked());
    }
  }
}

TEST_F(RadioactiveDecay, CaesiumGivesTheBariumLineWithItsPublishedIntensity)
{
  const G4ParticleDefinition* cs137 = Ion(55, 137);
  const G4ParticleDefinition* ba137m = Ion(56, 137, 661.659 * keV);
  // Cs-137 leaves Ba-137m as an ion that lives 2.552 min (half-life).
  EXPECT_NEAR(Table()->GetMeanLife(ba137m) * std::log(2.0) / minute, 2.552, 1e-9);
  G4int isomers = 0;
  for (G4int i = 0; i < 1000; ++i) {
    auto products = Decay(cs137);
    for (G4int d = 0; d < products->entries(); ++d) {
      if ((*products)[d]->GetDefinition() == ba137m) ++isomers;
      EXPECT_NE((*products)[d]->GetDefinition()->GetParticleName(), "gamma");
    }
  }
  EXPECT_NEAR(isomers / 1000.0, 0.947, 4.0 * FractionError(0.947, 1000));

  const G4int n = 40000;
  const Tally tally = Count(cs137, {661.657}, n, true);
  const G4double intensity = tally.photons[0] / static_cast<G4double>(n);
  EXPECT_NEAR(intensity, 0.851, 4.0 * FractionError(0.851, n) + 0.003);
  // The rest of Ba-137m's decays give a conversion electron: 9.6 % of Cs-137.
  EXPECT_NEAR(tally.conversionElectrons / static_cast<G4double>(n), 0.947 - 0.851,
              4.0 * FractionError(0.096, n) + 0.003);
}

TEST_F(RadioactiveDecay, CobaltGivesBothLinesAtTheirEnergies)
{
  const G4ParticleDefinition* co60 = Ion(27, 60);
  const G4int n = 20000;
  const Tally tally = Count(co60, {1173.228, 1332.492}, n, false);
  EXPECT_NEAR(tally.photons[0] / static_cast<G4double>(n), 0.9985,
              4.0 * FractionError(0.9985, n) + 0.001);
  EXPECT_NEAR(tally.photons[1] / static_cast<G4double>(n), 0.9998,
              4.0 * FractionError(0.9998, n) + 0.001);
  // Level differences less the nucleus' recoil give the published energies;
  // the recoil from the earlier emissions spreads them by a few tens of eV
  // of Doppler shift, which averages out.
  Moments first;
  Moments second;
  for (G4int i = 0; i < 2000; ++i) {
    auto products = Decay(co60);
    for (G4int d = 0; d < products->entries(); ++d) {
      const G4DynamicParticle* p = (*products)[d];
      if (p->GetDefinition()->GetParticleName() != "gamma") continue;
      const G4double E = p->GetKineticEnergy() / keV;
      EXPECT_NEAR(E, E < 1250.0 ? 1173.228 : 1332.492, 0.1);
      (E < 1250.0 ? first : second).Add(E);
    }
  }
  EXPECT_NEAR(first.Mean(), 1173.228, 0.002);
  EXPECT_NEAR(second.Mean(), 1332.492, 0.008);
}

TEST_F(RadioactiveDecay, BetaSpectraHaveTheirEndpointsAndMeanEnergies)
{
  // Published endpoints and mean energies (NuDat 3 / DDEP). Beta- spectra
  // end below the published (atomic) endpoint by the binding the electron
  // cloud gains around the new nucleus, which bare nuclei do not hold
  // (0.4 keV for C-14 to 6 keV for Y-90): a few per mille to 1.5 %.
  struct Case
  {
    G4int Z;
    G4int A;
    const char* lepton;
    G4double endpoint;  // keV
    G4double mean;      // keV
  };
  const Case cases[] = {
    {38, 90, "e-", 546.0, 195.8},  {39, 90, "e-", 2280.1, 933.7},
    {15, 32, "e-", 1710.7, 695.0}, {6, 14, "e-", 156.5, 49.16},
    {1, 3, "e-", 18.59, 5.68},     {27, 60, "e-", 317.9, 95.77},
    {9, 18, "e+", 633.5, 249.8},
  };
  for (const Case& c : cases) {
    const G4ParticleDefinition* ion = Ion(c.Z, c.A);
    SCOPED_TRACE(ion->GetParticleName());
    const auto* main = static_cast<const G4NuclearDecayChannel*>(
      Table()->GetDecayTable(ion)->GetDecayChannel(0));
    const G4double endpoint = main->GetEndpointEnergy();
    EXPECT_NEAR(endpoint / keV, c.endpoint, 0.015 * c.endpoint);
    // Weak branches of higher endpoint (Co-60) bound the whole spectrum.
    G4double highest = 0.0;
    for (G4int k = 0; k < Table()->GetDecayTable(ion)->entries(); ++k) {
      highest = std::max(highest, static_cast<const G4NuclearDecayChannel*>(
                                    Table()->GetDecayTable(ion)->GetDecayChannel(k))
                                    ->GetEndpointEnergy());
    }
    Moments kinetic;
    const G4int n = 40000;
    for (G4int i = 0; i < n; ++i) {
      auto products = Decay(ion);
      for (G4int d = 0; d < products->entries(); ++d) {
        const G4DynamicParticle* p = (*products)[d];
        if (p->GetDefinition()->GetParticleName() != c.lepton) continue;
        kinetic.Add(p->GetKineticEnergy());
        EXPECT_LE(p->GetKineticEnergy(), highest * (1.0 + 1e-12));
      }
    }
    // Co-60's weak second branch (0.12 %) barely moves the mean.
    EXPECT_NEAR(kinetic.Mean() / keV, c.mean, 0.02 * c.mean + 4.0 * kinetic.Error() / keV);
  }
}

TEST_F(RadioactiveDecay, SodiumGivesAPositronAndTheNeonLine)
{
  const G4int n = 20000;
  const Tally tally = Count(Ion(11, 22), {1274.537}, n, false);
  EXPECT_NEAR(tally.positrons / static_cast<G4double>(n), 0.9039,
              4.0 * FractionError(0.9039, n) + 0.002);
  EXPECT_NEAR(tally.photons[0] / static_cast<G4double>(n), 0.9994,
              4.0 * FractionError(0.9994, n) + 0.001);
}

TEST_F(RadioactiveDecay, MainLinesHaveTheirPublishedIntensities)
{
  struct Case
  {
    G4int Z;
    G4int A;
    G4double level;  // keV
    G4double line;   // keV
    G4double percent;
  };
  const Case cases[] = {
    {19, 40, 0.0, 1460.82, 10.66},     {95, 241, 0.0, 59.541, 35.9},
    {53, 131, 0.0, 364.490, 81.5},     {53, 131, 0.0, 636.989, 7.16},
    {77, 192, 0.0, 316.508, 82.86},    {77, 192, 0.0, 468.069, 47.84},
    {77, 192, 0.0, 308.455, 29.70},    {77, 192, 0.0, 205.794, 3.34},
    {43, 99, 142.6836, 140.511, 89.0}, {11, 24, 0.0, 1368.626, 100.0},
    {11, 24, 0.0, 2754.007, 99.86},
  };
  const G4int n = 20000;
  for (const Case& c : cases) {
    const G4ParticleDefinition* ion = Ion(c.Z, c.A, c.level * keV);
    SCOPED_TRACE(ion->GetParticleName() + " " + std::to_string(c.line));
    const Tally tally = Count(ion, {c.line}, n, false);
    const G4double p = c.percent / 100.0;
    // 2 % of the intensity for the rounded data, and the statistics.
    EXPECT_NEAR(tally.photons[0] / static_cast<G4double>(n), p,
                0.02 * p + 4.0 * FractionError(std::min(p, 0.999), n));
  }
}

TEST_F(RadioactiveDecay, BranchesHaveTheirPublishedShares)
{
  // K-40: beta- 89.28 %, the rest electron capture; F-18: beta+ 96.73 %.
  const G4int n = 20000;
  G4int electrons = 0;
  for (G4int i = 0; i < n; ++i) {
    auto products = Decay(Ion(19, 40));
    if ((*products)[0]->GetDefinition()->GetParticleName() == "e-") ++electrons;
  }
  EXPECT_NEAR(electrons / static_cast<G4double>(n), 0.8928, 4.0 * FractionError(0.8928, n));
  const Tally fluorine = Count(Ion(9, 18), {}, n, false);
  EXPECT_NEAR(fluorine.positrons / static_cast<G4double>(n), 0.9673,
              4.0 * FractionError(0.9673, n));
}

TEST_F(RadioactiveDecay, AmericiumAlphaHasItsPublishedEnergy)
{
  const G4int n = 20000;
  G4int main = 0;
  G4int second = 0;
  for (G4int i = 0; i < n; ++i) {
    auto products = Decay(Ion(95, 241));
    const G4DynamicParticle* alpha = (*products)[0];
    ASSERT_EQ(alpha->GetDefinition()->GetParticleName(), "alpha");
    const G4double T = alpha->GetKineticEnergy() / keV;
    if (std::abs(T - 5485.56) < 0.3) ++main;
    if (std::abs(T - 5442.80) < 0.3) ++second;
  }
  EXPECT_NEAR(main / static_cast<G4double>(n), 0.848, 4.0 * FractionError(0.848, n));
  EXPECT_NEAR(second / static_cast<G4double>(n), 0.131, 4.0 * FractionError(0.131, n));
}

TEST_F(RadioactiveDecay, NucleiNotInTheTableAreStable)
{
  // U-238 has a half-life in the nuclide table but no decay data here.
  const G4ParticleDefinition* stable[] = {Ion(6, 12), Ion(8, 16), Ion(28, 60), Ion(92, 238),
                                          Ion(27, 60, 58.59 * keV), FindParticle("alpha"),
                                          FindParticle("GenericIon"), FindParticle("e-"),
                                          nullptr};
  for (const G4ParticleDefinition* particle : stable) {
    SCOPED_TRACE(particle != nullptr ? particle->GetParticleName() : G4String("null"));
    EXPECT_FALSE(Table()->IsRadioactive(particle));
    EXPECT_EQ(Table()->GetDecayTable(particle), nullptr);
    EXPECT_EQ(Table()->GetMeanLife(particle), -1.0);
    EXPECT_EQ(Table()->DecayIt(particle), nullptr);
  }
}

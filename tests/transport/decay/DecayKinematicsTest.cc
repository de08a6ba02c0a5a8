/*
 * Checks simulated particle decays against two-body kinematics, energy and momentum conservation
 * and known spectra, and checks the beta-decay corrections against their limiting forms. Most
 * tests draw products at rest from G4DecayKinematics, some boost them, and the muon and neutron
 * tests repeat their checks on dedicated channel classes. Sum supplies the energy-momentum
 * balance, while Moments gathers sampled means that are compared within about four of their own
 * errors. The particles must be constructed before a test looks one up by name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DecayTestSupport.hh"
#include "G4BetaDecayCorrections.hh"
#include "G4DecayKinematics.hh"
#include "G4DecayTable.hh"
#include "G4MuonDecayChannel.hh"
#include "G4NeutronBetaDecayChannel.hh"
#include "G4PhaseSpaceDecayChannel.hh"
#include "G4PhysicalConstants.hh"
#include "G4SystemOfUnits.hh"
#include "G4VDecayChannel.hh"

namespace
{
class DecayKinematics : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { ConstructAllParticles(); }
  // Reseeding before each test makes its samples repeatable whatever ran before it, so the
  // statistical windows cannot fail at random.
  void SetUp() override { G4Random::setTheSeed(4711); }

  // A decay at rest through the particle's first (or only) channel.
  static std::unique_ptr<G4DecayProducts> DecayAtRest(const char* name, G4int channel = 0)
  {
    // The named particle must have a decay table containing this channel, as neither is tested for
    // null. The table keeps the channel; the caller owns the returned products.
    const G4ParticleDefinition* particle = FindParticle(name);
    return std::unique_ptr<G4DecayProducts>(
      G4DecayKinematics::DecayIt(*particle->GetDecayTable()->GetDecayChannel(channel)));
  }
};
}  // namespace

TEST_F(DecayKinematics, PionAtRestGivesTheMuonItsTwoBodyMomentum)
{
  const G4double mPi = FindParticle("pi+")->GetPDGMass();
  const G4double mMu = FindParticle("mu+")->GetPDGMass();
  for (G4int i = 0; i < 100; ++i) {
    const auto products = DecayAtRest("pi+");
    ASSERT_EQ(products->entries(), 2);
    const G4DynamicParticle* muon = (*products)[0];
    const G4DynamicParticle* neutrino = (*products)[1];
    EXPECT_EQ(muon->GetDefinition()->GetParticleName(), "mu+");
    EXPECT_EQ(neutrino->GetDefinition()->GetParticleName(), "nu_mu");
    // With a massless neutrino the muon's momentum is (mPi^2 - mMu^2) / (2 mPi). For 139.57 and
    // 105.66 MeV that gives 29.79 MeV, and sqrt(105.66^2 + 29.79^2) - 105.66 gives the 4.12 MeV of
    // kinetic energy.
    EXPECT_NEAR(muon->GetTotalMomentum(), (mPi * mPi - mMu * mMu) / (2.0 * mPi), 1e-9 * MeV);
    EXPECT_NEAR(muon->GetTotalMomentum() / MeV, 29.79, 0.005);
    EXPECT_NEAR(muon->GetKineticEnergy() / MeV, 4.12, 0.005);
    EXPECT_NEAR((muon->GetMomentum() + neutrino->GetMomentum()).mag(), 0.0, 1e-12 * MeV);
  }
}

TEST_F(DecayKinematics, EveryChannelConservesEnergyAndMomentumAtRestAndInFlight)
{
  G4ParticleTable::G4PTblDicIterator* it = G4ParticleTable::GetParticleTable()->GetIterator();
  // The iterator belongs to the particle table and keeps its position, so it must be rewound
  // before the walk. Each call of (*it)() then steps to the next particle and returns false at the
  // end.
  it->reset();
  G4int channels = 0;
  G4int michel = 0;
  G4int beta = 0;
  while ((*it)()) {
    const G4ParticleDefinition* particle = it->value();
    const G4DecayTable* table = particle->GetDecayTable();
    if (table == nullptr) continue;
    for (G4int c = 0; c < table->entries(); ++c) {
      G4VDecayChannel* channel = table->GetDecayChannel(c);
      // Channels that fail this test are skipped before the counters, so the totals below cover
      // only channels that were really decayed.
      if (!channel->IsOKWithParentMass(-1.0)) continue;
      SCOPED_TRACE(particle->GetParticleName() + " channel " + std::to_string(c));
      ++channels;
      const G4double mass = particle->GetPDGMass();
      // The unit vector is (1/3, 2/3, -2/3): unequal components of mixed sign expose a boost that
      // confuses axes or signs.
      const G4ThreeVector direction = G4ThreeVector(1.0, 2.0, -2.0).unit();
      for (G4int i = 0; i < 50; ++i) {
        std::unique_ptr<G4DecayProducts> products(G4DecayKinematics::DecayIt(*channel));
        ASSERT_NE(products, nullptr);
        ASSERT_EQ(products->entries(), channel->GetNumberOfDaughters());
        EXPECT_TRUE(products->IsChecked());
        Balance rest = Sum(*products);
        EXPECT_NEAR(rest.energy, mass, 1e-10 * mass);
        EXPECT_NEAR(rest.momentum.mag(), 0.0, 1e-10 * mass);
        for (G4int d = 0; d < products->entries(); ++d)
          EXPECT_EQ((*products)[d]->GetDefinition(), channel->GetDaughter(d));

        // In flight: gamma = 7 along an oblique axis.
        products->Boost(7.0 * mass, direction);
        const Balance lab = Sum(*products);
        // From p^2 = E^2 - m^2 with E = 7m, p = sqrt(49 - 1) m, about 6.93m.
        const G4double p = std::sqrt(48.0) * mass;
        EXPECT_NEAR(lab.energy, 7.0 * mass, 1e-10 * mass);
        EXPECT_NEAR((lab.momentum - p * direction).mag(), 0.0, 1e-9 * mass);
        EXPECT_TRUE(products->IsChecked());
      }
      // The absolute code joins particle and antiparticle: mu- and mu+ share 13, neutron and
      // antineutron share 2112. Each total of 2 below therefore fits one open channel per charge
      // state.
      const G4int code = std::abs(particle->GetPDGEncoding());
      if (code == 13) ++michel;
      if (code == 2112) ++beta;
    }
  }
  // Without a minimum count, an empty particle table would let the loop pass with nothing checked.
  EXPECT_GT(channels, 40);
  EXPECT_EQ(michel, 2);
  EXPECT_EQ(beta, 2);
}

TEST_F(DecayKinematics, PhaseSpaceOfThreeLightBodiesFillsTheDalitzPlotEvenly)
{
  // tau+ -> e+ nu_e anti_nu_tau by phase space alone: for nearly massless
  // daughters one body's energy has density 8E/M^2 up to M/2, so <E> = M/3
  // and <E^2> = M^2/8 (an unweighted generator gives other moments).
  G4PhaseSpaceDecayChannel channel("tau+", 1.0, 3, "e+", "nu_e", "anti_nu_tau");
  const G4double M = FindParticle("tau+")->GetPDGMass();
  Moments e;
  Moments e2;
  const G4int n = 40000;
  for (G4int i = 0; i < n; ++i) {
    std::unique_ptr<G4DecayProducts> products(G4DecayKinematics::DecayIt(channel));
    ASSERT_NE(products, nullptr);
    const G4double energy = (*products)[0]->GetTotalEnergy();
    // The slack covers the electron's mass, which lifts the limit to M/2 (1 + me^2/M^2). For a tau
    // of 1777 MeV the extra term is about 8e-8, well inside 1e-6.
    EXPECT_LE(energy, 0.5 * M * (1.0 + 1e-6));
    e.Add(energy / M);
    e2.Add(energy * energy / (M * M));
  }
  // The spread of E/M is sqrt(1/8 - 1/9), or 0.118. Over 40000 decays the standard error of the
  // mean is about 0.0006, so the window is roughly 0.0024 either side.
  EXPECT_NEAR(e.Mean(), 1.0 / 3.0, 4.0 * e.Error());
  EXPECT_NEAR(e2.Mean(), 1.0 / 8.0, 4.0 * e2.Error());
}

TEST_F(DecayKinematics, MuonDecayFollowsTheMichelSpectrum)
{
  // Through the muon's own channel (phase space in the particle library)
  // and through G4MuonDecayChannel alike.
  G4MuonDecayChannel muMinus("mu-", 1.0);
  // The first pass decays mu+ and the second mu-. Their masses are equal, so one endpoint serves
  // both.
  for (const G4bool own : {false, true}) {
    SCOPED_TRACE(own ? "G4MuonDecayChannel" : "mu+ decay table");
    const G4double M = FindParticle("mu+")->GetPDGMass();
    const G4double me = electron_mass_c2;
    // The electron's energy is greatest when both neutrinos recoil together against it as one
    // massless system.
    const G4double endpoint = (M * M + me * me) / (2.0 * M);
    Moments x;
    G4double highest = 0.0;
    G4int aboveHalf = 0;
    const G4int n = 100000;
    for (G4int i = 0; i < n; ++i) {
      // release() gives both branches the same raw pointer type, and the new unique_ptr takes over
      // ownership.
      std::unique_ptr<G4DecayProducts> products(own ? muMinus.DecayIt() : DecayAtRest("mu+").release());
      ASSERT_NE(products, nullptr);
      const G4DynamicParticle* electron = (*products)[0];
      // The absolute code accepts the positron of the mu+ pass as well as the electron of the mu-
      // pass.
      ASSERT_EQ(std::abs(electron->GetDefinition()->GetPDGEncoding()), 11);
      const G4double E = electron->GetTotalEnergy();
      highest = std::max(highest, E);
      x.Add(E / endpoint);
      if (E > 0.5 * endpoint) ++aboveHalf;
      const Balance sum = Sum(*products);
      EXPECT_NEAR(sum.energy, M, 1e-10 * M);
      EXPECT_NEAR(sum.momentum.mag(), 0.0, 1e-10 * M);
    }
    // <x> = 7/10; the share above x = 1/2 is 13/16.
    EXPECT_NEAR(x.Mean(), 0.7, 4.0 * x.Error());
    // The Michel density 2x^2 (3 - 2x) integrates to 2x^3 - x^4. Below x = 1/2 that is 1/4 - 1/16
    // = 3/16, leaving 13/16 above; the mean is 2 (3/4 - 2/5) = 0.7.
    EXPECT_NEAR(aboveHalf / static_cast<G4double>(n), 13.0 / 16.0,
                4.0 * FractionError(13.0 / 16.0, n));
    EXPECT_LE(highest, endpoint * (1.0 + 1e-12));
    // The density is highest at the endpoint, so about 1% of the 100000 decays should land in this
    // last half percent.
    EXPECT_GT(highest, 0.995 * endpoint);
    EXPECT_NEAR(endpoint / MeV, 52.83, 0.01);
  }
}

TEST_F(DecayKinematics, NeutronBetaDecayHasTheAllowedSpectrumAndTheProtonRecoil)
{
  G4NeutronBetaDecayChannel own("neutron", 1.0);
  for (const G4bool useOwn : {false, true}) {
    SCOPED_TRACE(useOwn ? "G4NeutronBetaDecayChannel" : "neutron decay table");
    Moments kinetic;
    G4double highest = 0.0;
    G4double highestRecoil = 0.0;
    const G4int n = 50000;
    for (G4int i = 0; i < n; ++i) {
      std::unique_ptr<G4DecayProducts> products(useOwn ? own.DecayIt()
                                                       : DecayAtRest("neutron").release());
      ASSERT_NE(products, nullptr);
      const G4DynamicParticle* proton = (*products)[0];
      const G4DynamicParticle* electron = (*products)[1];
      ASSERT_EQ(proton->GetDefinition()->GetParticleName(), "proton");
      ASSERT_EQ(electron->GetDefinition()->GetParticleName(), "e-");
      kinetic.Add(electron->GetKineticEnergy());
      highest = std::max(highest, electron->GetKineticEnergy());
      highestRecoil = std::max(highestRecoil, proton->GetKineticEnergy());
      const Balance sum = Sum(*products);
      EXPECT_NEAR(sum.energy, neutron_mass_c2, 1e-12 * neutron_mass_c2);
      EXPECT_NEAR(sum.momentum.mag(), 0.0, 1e-9 * MeV);
    }
    // Endpoint 781.6 keV, highest proton recoil 751 eV; the allowed shape
    // with the proton's Fermi function has its mean at 301 keV.
    EXPECT_LE(highest, 781.59 * keV);
    // The electron spectrum falls to zero at its endpoint, so few samples come close and the lower
    // bound needs this wider margin.
    EXPECT_GT(highest, 770.0 * keV);
    // The recoil peaks when the lepton pair's invariant mass is smallest, namely me. Then it is
    // ((Mn - Mp)^2 - me^2) / (2 Mn) = (1.2933^2 - 0.5110^2) / (2 x 939.57) MeV, about 751 eV.
    EXPECT_LE(highestRecoil, 751.5 * eV);
    EXPECT_GT(highestRecoil, 700.0 * eV);
    // The fixed 0.5 keV is added to the statistical window, so the window stays at least that wide
    // however many decays are sampled.
    EXPECT_NEAR(kinetic.Mean() / keV, 301.1, 4.0 * kinetic.Error() / keV + 0.5);
  }
}

TEST_F(DecayKinematics, NeutralPionGivesTwoPhotonsAtRestAndAConeInFlight)
{
  const G4double m = FindParticle("pi0")->GetPDGMass();
  for (G4int i = 0; i < 200; ++i) {
    auto products = DecayAtRest("pi0");
    ASSERT_EQ(products->entries(), 2);
    for (G4int d = 0; d < 2; ++d) {
      EXPECT_EQ((*products)[d]->GetDefinition()->GetParticleName(), "gamma");
      EXPECT_NEAR((*products)[d]->GetKineticEnergy(), 0.5 * m, 1e-12 * m);
    }
    // 1 GeV pi0 along z: the photons' opening angle is at least 2 asin(m/E).
    const G4double E = 1.0 * GeV;
    // Boost takes the parent's total energy, not its kinetic energy, as the checks on the photon
    // sum and the parent confirm.
    products->Boost(E, G4ThreeVector(0, 0, 1));
    const G4ThreeVector a = (*products)[0]->GetMomentum();
    const G4ThreeVector b = (*products)[1]->GetMomentum();
    EXPECT_NEAR((*products)[0]->GetKineticEnergy() + (*products)[1]->GetKineticEnergy(), E,
                1e-12 * E);
    // The smallest angle occurs when the photons share the energy equally. Here m/E is 0.135, so
    // the limit is about 0.27 rad, or 15.5 degrees.
    EXPECT_GE(a.angle(b), 2.0 * std::asin(m / E) * (1.0 - 1e-9));
    EXPECT_NEAR(products->GetParentParticle()->GetTotalEnergy(), E, 1e-12 * E);
  }
}

TEST_F(DecayKinematics, ProductsOwnTheirParticlesAndCopyThem)
{
  auto products = DecayAtRest("pi+");
  G4DecayProducts copy(*products);
  ASSERT_EQ(copy.entries(), 2);
  // The copy must hold particles of its own; shared pointers would be deleted twice, once by each
  // container.
  EXPECT_NE(copy[0], (*products)[0]);
  EXPECT_EQ(copy[0]->GetKineticEnergy(), (*products)[0]->GetKineticEnergy());
  EXPECT_EQ(copy.GetParentParticle()->GetDefinition(), FindParticle("pi+"));
  // PopProducts removes the last product and passes its ownership to the caller, hence the
  // unique_ptr. The pion's products are ordered muon, neutrino, so the neutrino comes off first.
  std::unique_ptr<G4DynamicParticle> last(copy.PopProducts());
  EXPECT_EQ(last->GetDefinition()->GetParticleName(), "nu_mu");
  EXPECT_EQ(copy.entries(), 1);
  // Index 1 was valid before the pop. An index past the end or below zero yields null, so callers
  // can test the result.
  EXPECT_EQ(copy[1], nullptr);
  EXPECT_EQ(copy[-1], nullptr);
}

TEST_F(DecayKinematics, ClosedOrUnknownChannelsDecayIntoNothing)
{
  // Declared ahead of the channels so that messages from making them are captured as well as those
  // from decaying them.
  CapturedKernelErrors errors;
  // A pi0 cannot become two muons; a channel naming an unknown particle
  // cannot be made.
  G4PhaseSpaceDecayChannel closed("pi0", 1.0, 2, "mu+", "mu-");
  G4PhaseSpaceDecayChannel unknown("pi0", 1.0, 2, "gamma", "no_such_particle");
  // Two muons need 211.3 MeV and the pi0 has only 135.0. Failure shows as a null result plus a
  // message, so callers must test the pointer.
  EXPECT_EQ(G4DecayKinematics::DecayIt(closed), nullptr);
  EXPECT_EQ(G4DecayKinematics::DecayIt(unknown), nullptr);
  EXPECT_NE(errors.text.find("too light"), std::string::npos);
  EXPECT_NE(errors.text.find("does not know"), std::string::npos);
}

TEST(BetaDecayCorrections, FermiFunctionMeetsItsLimits)
{
  // No charge: no correction. Light nuclei: the non-relativistic Fermi
  // function 2 pi eta / (1 - exp(-2 pi eta)), for electrons and positrons.
  const G4BetaDecayCorrections none(0, 1);
  EXPECT_NEAR(none.FermiFunction(2.0), 1.0, 1e-9);
  // The sign of Z selects the lepton: positive for electrons, negative for positrons.
  for (const G4int Z : {1, -1, 2, -2}) {
    const G4BetaDecayCorrections light(Z, 3);
    for (const G4double W : {1.01, 1.2, 2.0, 5.0}) {
      SCOPED_TRACE("Z " + std::to_string(Z) + " W " + std::to_string(W));
      // W is the total energy in electron masses, so the momentum is sqrt(W^2 - 1) and W must stay
      // above 1. For Z = 1 and W = 2, eta is 0.00843 and the expected factor 1.027; for Z = -1 it
      // is 0.974.
      const G4double eta = fine_structure_const * Z * W / std::sqrt(W * W - 1.0);
      const G4double expected = twopi * eta / (1.0 - std::exp(-twopi * eta));
      EXPECT_NEAR(light.FermiFunction(W) / expected, 1.0, 2e-3);
    }
    // Unique first-forbidden shape: (q^2 + lambda_2 p^2) / 6 with lambda_2
    // near 1 for light nuclei at high energy.
    EXPECT_NEAR(light.ShapeFactor(1, 5.0, 2.0) / ((4.0 + 24.0) / 6.0), 1.0, 2e-3);
    // Order 0 is the allowed decay, whose shape factor is exactly 1. In the order 1 check above, W
    // = 5 gives p^2 = 24 and q = 2 gives q^2 = 4, so the reference is 28/6.
    EXPECT_EQ(light.ShapeFactor(0, 5.0, 2.0), 1.0);
  }
  // Heavy daughters pull electrons in, more strongly than the
  // non-relativistic form says (3.56 for Ba at W = 1.5), and push positrons out.
  EXPECT_GT(G4BetaDecayCorrections(56, 137).FermiFunction(1.5), 3.56);
  // The non-relativistic form gives about 0.11 here, so the bound of 0.5 tests the suppression
  // while leaving room for relativistic effects.
  EXPECT_LT(G4BetaDecayCorrections(-56, 137).FermiFunction(1.5), 0.5);
}

/*
 * Checks decay physics both as it is set up and as it plays out in whole events. Most tests send a
 * particle through RunDecays, walk the recorded tracks and compare lifetimes, line intensities or
 * energy sums with published values or conservation laws. The first test inspects process managers
 * instead, and the last one calls the radioactive decay process directly on a hand-made track. The
 * DecayRun fixture gives them a common start: a built run manager, a fixed seed, the ion stopper
 * on and kernel messages captured. Statistical checks allow four standard errors, some with a
 * little fixed slack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "DecayRunFixture.hh"
#include "DecayTestSupport.hh"
#include "G4DecayPhysics.hh"
#include "G4GenericIon.hh"
#include "G4IonTable.hh"
#include "G4PhysicalConstants.hh"
#include "G4ProcessManager.hh"
#include "G4Radioactivation.hh"
#include "G4RadioactiveDecayPhysics.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VProcess.hh"

namespace
{
// Published values: PDG Review of Particle Physics (lifetimes, masses) and
// the nuclear data of G4RadionuclideData.
constexpr G4double kPionLife = 26.033 * ns;
// The pion lifetime times the speed of light: 26.033 ns at 0.29979 m/ns gives 7.8045 m. Change the
// two together.
constexpr G4double kPionCTau = 7.8045 * m;
constexpr G4double kMuonLife = 2196.98 * ns;
// A half-life divided by ln 2 gives the mean life: 153.12 s becomes about 220.9 s.
constexpr G4double kBa137mLife = 2.552 * minute / 0.69314718055994531;

G4ParticleDefinition* Particle(const char* name)
{
  return G4ParticleTable::GetParticleTable()->FindParticle(name);
}

G4ParticleDefinition* Ion(G4int Z, G4int A, G4double E = 0.0)
{
  return G4IonTable::GetIonTable()->GetIon(Z, A, E);
}

const G4String& NameOf(const DecayTrack& t) { return t.particle->GetParticleName(); }

// A primary has no creator process, so the null test must come before the type is read.
G4bool CreatedByDecay(const DecayTrack& t)
{
  return t.creator != nullptr && t.creator->GetProcessType() == fDecay;
}

// Runs with the kernel's warnings caught: a decay run must give none.
class DecayRun : public ::testing::Test
{
protected:
  // The run manager comes first, so its construction lies outside the capture. Reseeding makes a
  // test's random sequence independent of the tests run before it, and the stopper is switched on
  // again because its flag is static and would outlive a test that cleared it.
  void SetUp() override
  {
    DecayRunManager();
    G4Random::setTheSeed(8128);
    IonStopper::enabled = true;
    errors = std::make_unique<CapturedKernelErrors>();
  }
  void TearDown() override
  {
    // The text has to be compared before the reset, which destroys the object holding it.
    EXPECT_EQ(errors->text, "");
    errors.reset();
  }
  std::unique_ptr<CapturedKernelErrors> errors;
};
}  // namespace

TEST_F(DecayRun, ConstructorsGiveEachParticleItsDecayProcess)
{
  // These two constructors are built only to read their defaults and are never registered. The
  // fixture's own list passes verbosity 0, so the default of 1 shows only here.
  const G4DecayPhysics decayPhysics;
  EXPECT_EQ(decayPhysics.GetPhysicsName(), "Decay");
  EXPECT_EQ(decayPhysics.GetPhysicsType(), bDecay);
  EXPECT_EQ(decayPhysics.GetVerboseLevel(), 1);
  const G4RadioactiveDecayPhysics radioactivePhysics;
  EXPECT_EQ(radioactivePhysics.GetPhysicsName(), "G4RadioactiveDecay");
  EXPECT_EQ(radioactivePhysics.GetPhysicsType(), 0);
  EXPECT_EQ(radioactivePhysics.GetVerboseLevel(), 1);

  struct Case
  {
    const char* particle;
    const char* process;  // nullptr: neither decay process
  };
  const Case cases[] = {
    {"pi+", "Decay"},      {"pi-", "Decay"},       {"pi0", "Decay"},
    {"mu+", "Decay"},      {"mu-", "Decay"},       {"kaon+", "Decay"},
    {"kaon0L", "Decay"},   {"neutron", "Decay"},   {"lambda", "Decay"},
    {"tau-", "Decay"},     {"e-", nullptr},        {"e+", nullptr},
    {"gamma", nullptr},    {"proton", nullptr},    {"nu_e", nullptr},
    {"alpha", nullptr},    {"deuteron", nullptr},  {"geantino", nullptr},
    {"GenericIon", "Radioactivation"},             {"triton", "Radioactivation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.particle);
    const G4ParticleDefinition* particle = Particle(c.particle);
    ASSERT_NE(particle, nullptr);
    const G4ProcessManager* manager = particle->GetProcessManager();
    ASSERT_NE(manager, nullptr);
    const G4VProcess* decay = manager->GetProcess("Decay");
    const G4VProcess* radioactivation = manager->GetProcess("Radioactivation");
    const G4String wanted = c.process != nullptr ? c.process : "";
    // Both processes are checked for each row: pi+ must have Decay and must also lack
    // Radioactivation, while e- must lack both.
    EXPECT_EQ(decay != nullptr, wanted == "Decay");
    EXPECT_EQ(radioactivation != nullptr, wanted == "Radioactivation");
    const G4VProcess* expected = decay != nullptr ? decay : radioactivation;
    if (expected == nullptr) continue;
    EXPECT_EQ(expected->GetProcessType(), fDecay);
    EXPECT_EQ(expected->GetProcessSubType(), expected == decay ? 201 : 210);
    // In flight and at rest, never along the step.
    const auto has = [expected](const std::vector<G4VProcess*>& stage) {
      return std::find(stage.begin(), stage.end(), expected) != stage.end();
    };
    EXPECT_TRUE(has(manager->GetAtRestProcesses()));
    EXPECT_TRUE(has(manager->GetPostStepProcesses()));
    EXPECT_FALSE(has(manager->GetAlongStepProcesses()));
  }
  // Short-lived resonances are never tracked: no decay process either.
  const G4ParticleDefinition* delta = Particle("delta++");
  ASSERT_NE(delta, nullptr);
  ASSERT_TRUE(delta->IsShortLived());
  EXPECT_TRUE(delta->GetProcessManager() == nullptr ||
              delta->GetProcessManager()->GetProcess("Decay") == nullptr);

  // Ions share GenericIon's processes, whether they were made before the
  // physics list built its processes (Cs-137, by the fixture) or after.
  const G4ProcessManager* generic = G4GenericIon::Definition()->GetProcessManager();
  EXPECT_EQ(Ion(55, 137)->GetProcessManager(), generic);
  // FindIon only looks an ion up, whereas GetIon makes it if needed. A null result proves that
  // this ion does not exist yet, so the next line really tests one made after the processes were
  // built.
  ASSERT_EQ(G4IonTable::GetIonTable()->FindIon(50, 117, 0.0), nullptr);
  EXPECT_EQ(Ion(50, 117)->GetProcessManager(), generic);
}

// The pion starts at time zero and at rest, so its end time is its proper lifetime. The muon it
// makes moves, so its lab lifetime has to be corrected; the second run repeats the measurement
// with muons at rest, where no correction is needed.
TEST_F(DecayRun, PionsAndMuonsAtRestLiveTheirMeanLives)
{
  const G4double mPi = Particle("pi+")->GetPDGMass();
  const G4double mMu = Particle("mu+")->GetPDGMass();
  const G4int n = 20000;
  Moments pionLife;
  Moments muonProperLife;
  for (const DecayEvent& event : RunDecays(Particle("pi+"), 0.0, n)) {
    // pi+ -> mu+ nu_mu, then mu+ -> e+ nu_e anti_nu_mu: six tracks.
    ASSERT_EQ(event.tracks.size(), 6u);
    const DecayTrack& pion = event.tracks[0];
    ASSERT_TRUE(pion.decayed);
    EXPECT_EQ(pion.length, 0.0);
    pionLife.Add(pion.endTime);
    const DecayTrack* muon = nullptr;
    for (const DecayTrack& t : event.tracks) {
      if (NameOf(t) == "mu+") muon = &t;
    }
    ASSERT_NE(muon, nullptr);
    EXPECT_EQ(muon->parent, 1);
    // In a two-body decay at rest with a massless neutrino, the masses alone fix the muon's
    // kinetic energy: (139.57 - 105.66)^2 / (2 x 139.57) is about 4.12 MeV.
    EXPECT_NEAR(muon->startKinetic, (mPi - mMu) * (mPi - mMu) / (2.0 * mPi), 1e-9 * MeV);
    // The muon decays in flight, in the vacuum: its proper time is the lab
    // time over gamma.
    ASSERT_TRUE(muon->decayed);
    // Gamma is total energy over mass, here about 1 + 4.12 / 105.66 = 1.039, so skipping the
    // correction would shift the mean by about 4 percent.
    const G4double gamma = 1.0 + muon->startKinetic / mMu;
    muonProperLife.Add((muon->endTime - muon->startTime) / gamma);
    G4int fromMuon = 0;
    for (const DecayTrack& t : event.tracks) {
      if (t.parent == 0) continue;
      EXPECT_TRUE(CreatedByDecay(t));
      const DecayTrack& parent = event.tracks[static_cast<std::size_t>(t.parent - 1)];
      // Daughters start where and when their parent ended.
      EXPECT_EQ(t.startTime, parent.endTime);
      EXPECT_EQ(t.startPosition, parent.endPosition);
      // Comparing addresses works because both point into the same event.tracks, which does not
      // change during the loop.
      if (&parent == muon) {
        ++fromMuon;
        EXPECT_TRUE(NameOf(t) == "e+" || NameOf(t) == "nu_e" || NameOf(t) == "anti_nu_mu")
          << NameOf(t);
      }
      else {
        EXPECT_TRUE(NameOf(t) == "mu+" || NameOf(t) == "nu_mu") << NameOf(t);
      }
    }
    EXPECT_EQ(fromMuon, 3);
  }
  // An exponential spreads as widely as its mean, so 20000 decays give a standard error near
  // 26.033 / 141.4 = 0.184 ns and a tolerance of about 0.74 ns.
  EXPECT_NEAR(pionLife.Mean(), kPionLife, 4.0 * pionLife.Error());
  EXPECT_NEAR(muonProperLife.Mean(), kMuonLife, 4.0 * muonProperLife.Error());

  Moments muonLife;
  // This call clears the records of the pion run, so nothing from the first loop may be used from
  // here on.
  for (const DecayEvent& event : RunDecays(Particle("mu+"), 0.0, n)) {
    ASSERT_EQ(event.tracks.size(), 4u);
    ASSERT_TRUE(event.tracks[0].decayed);
    muonLife.Add(event.tracks[0].endTime);
  }
  EXPECT_NEAR(muonLife.Mean(), kMuonLife, 4.0 * muonLife.Error());
}

TEST_F(DecayRun, FastPionDecaysInFlightAfterBetaGammaCTau)
{
  const G4double mPi = Particle("pi+")->GetPDGMass();
  const G4double T = 1.0 * GeV;
  // Momentum over mass: for 1 GeV, sqrt(1000 x 1279.14) / 139.57 is about 8.10. Gamma is about
  // 8.16, which makes beta about 0.992.
  const G4double betaGamma = std::sqrt(T * (T + 2.0 * mPi)) / mPi;
  const G4double beta = betaGamma / (1.0 + T / mPi);
  Moments path;
  Moments properTime;
  for (const DecayEvent& event : RunDecays(Particle("pi+"), T, 20000)) {
    const DecayTrack& pion = event.tracks[0];
    // The mean path is about 8.10 x 7.8045 = 63 m, so a pion practically never reaches the world's
    // edge 3 km away. One that did would have no decay length to add.
    ASSERT_TRUE(pion.decayed);
    // Nothing slows the pion in the vacuum: it goes straight along z.
    EXPECT_NEAR(pion.endPosition.z(), pion.length, 1e-9 * pion.length);
    EXPECT_NEAR(pion.endTime, pion.length / (beta * c_light), 1e-9 * pion.endTime);
    path.Add(pion.length);
    properTime.Add(pion.endTime / (1.0 + T / mPi));
  }
  EXPECT_NEAR(path.Mean(), betaGamma * kPionCTau, 4.0 * path.Error());
  EXPECT_NEAR(properTime.Mean(), kPionLife, 4.0 * properTime.Error());
}

TEST_F(DecayRun, CaesiumSourceGivesTheBariumLineWithItsPublishedIntensity)
{
  // The tracks are matched by pointer below, which relies on the ion table handing out one
  // definition for this level.
  const G4ParticleDefinition* isomer = Ion(56, 137, 661.659 * keV);
  const G4int n = 20000;
  G4int lines = 0;
  Moments isomerLife;
  for (const DecayEvent& event : RunDecays(Ion(55, 137), 0.0, n)) {
    ASSERT_TRUE(event.tracks[0].decayed);
    for (const DecayTrack& t : event.tracks) {
      if (t.particle == isomer) {
        // Stopped where it recoiled, it decays at rest.
        ASSERT_TRUE(t.decayed);
        EXPECT_EQ(t.endProcess->GetProcessName(), "Radioactivation");
        // The start time must be subtracted because the clock already holds the caesium's life,
        // typically around 1e9 s. A double still resolves a fraction of a microsecond there, far
        // finer than the 221 s being measured.
        isomerLife.Add(t.endTime - t.startTime);
      }
      // The line sits about 2 eV below the 661.659 keV level because the recoiling nucleus takes
      // that share. The 1 keV window accepts it and shuts out gammas of other energies.
      if (NameOf(t) != "gamma" || std::abs(t.startKinetic - 661.657 * keV) > 1.0 * keV) continue;
      ++lines;
      const DecayTrack& parent = event.tracks[static_cast<std::size_t>(t.parent - 1)];
      EXPECT_EQ(parent.particle, isomer);
      EXPECT_EQ(t.startTime, parent.endTime);
    }
  }
  const G4double intensity = lines / static_cast<G4double>(n);
  // The sampling error is sqrt(0.851 x 0.149 / 20000), about 0.0025, so the whole tolerance is 4 x
  // 0.0025 + 0.003, about 0.013.
  EXPECT_NEAR(intensity, 0.851, 4.0 * FractionError(0.851, n) + 0.003);
  EXPECT_NEAR(isomerLife.Mean(), kBa137mLife, 4.0 * isomerLife.Error());
}

TEST_F(DecayRun, CobaltSourceGivesBothLines)
{
  const G4int n = 10000;
  G4int first = 0;
  G4int second = 0;
  // The two lines follow each other in one cascade, so a single event can raise both counters and
  // each fraction is taken over all events.
  for (const DecayEvent& event : RunDecays(Ion(27, 60), 0.0, n)) {
    for (const DecayTrack& t : event.tracks) {
      if (NameOf(t) != "gamma") continue;
      if (std::abs(t.startKinetic - 1173.228 * keV) < 1.0 * keV) ++first;
      if (std::abs(t.startKinetic - 1332.492 * keV) < 1.0 * keV) ++second;
    }
  }
  EXPECT_NEAR(first / static_cast<G4double>(n), 0.9985, 4.0 * FractionError(0.9985, n) + 0.001);
  EXPECT_NEAR(second / static_cast<G4double>(n), 0.9998, 4.0 * FractionError(0.9998, n) + 0.001);
}

TEST_F(DecayRun, StableIonAtRestDoesNothing)
{
  for (const DecayEvent& event : RunDecays(Ion(6, 12), 0.0, 100)) {
    ASSERT_EQ(event.tracks.size(), 1u);
    const DecayTrack& carbon = event.tracks[0];
    EXPECT_FALSE(carbon.decayed);
    EXPECT_EQ(carbon.endTime, 0.0);
    EXPECT_EQ(carbon.endPosition, G4ThreeVector());
    // Exact equality holds because nothing is deposited and the one track ends with the total
    // energy it started with.
    EXPECT_EQ(event.out, event.in);
  }
}

TEST_F(DecayRun, EveryEventConservesEnergyWithRestMasses)
{
  // Energy in: the primary's total energy. Out: deposits, and the total
  // energy of every track that did not decay; a decay that takes an
  // electron from the atom (capture, conversion) adds its rest energy.
  struct Case
  {
    G4ParticleDefinition* particle;
    G4double kinetic;
    G4int fromAtoms;  // electrons the atoms give: 0 none, 1 some, -1 either
  };
  // The last column is checked on the sum over a case's 2000 events, not event by event. With -1
  // neither branch below applies, so cobalt may give atomic electrons or none.
  const Case cases[] = {
    {Particle("pi+"), 0.0, 0},           {Particle("pi+"), 1.0 * GeV, 0},
    {Particle("mu-"), 0.0, 0},           {Particle("kaon+"), 0.0, 0},
    {Particle("neutron"), 0.0, 0},       {Particle("lambda"), 2.0 * GeV, 0},
    {Ion(55, 137), 0.0, 1},              {Ion(27, 60), 0.0, -1},
    {Ion(11, 22), 0.0, 1},               {Ion(95, 241), 0.0, 1},
    {Ion(43, 99, 142.6836 * keV), 0.0, 1}, {Ion(77, 192), 0.0, 1},
    {Ion(6, 12), 0.0, 0},                {Particle("triton"), 0.0, 0},
  };
  const G4double me = Particle("e-")->GetPDGMass();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.particle->GetParticleName());
    G4int fromAtoms = 0;
    for (const DecayEvent& event : RunDecays(c.particle, c.kinetic, 2000)) {
      // For Na-22, positron emission makes an e+ and a nu_e, which cancel, while capture makes a
      // nu_e alone and counts 1. Only in the second case is one electron mass taken off.
      const G4double excess = event.out - event.in - event.electronsFromAtoms * me;
      // The tolerance scales with the primary's total energy: for Cs-137, about 127500 MeV, it is
      // near 1.3 eV, so a single miscounted electron mass of 511 keV would fail.
      ASSERT_NEAR(excess, 0.0, 1e-11 * event.in);
      EXPECT_GE(event.electronsFromAtoms, 0);
      fromAtoms += event.electronsFromAtoms;
    }
    if (c.fromAtoms == 0) {
      EXPECT_EQ(fromAtoms, 0);
    }
    else if (c.fromAtoms == 1) {
      EXPECT_GT(fromAtoms, 0);
    }
  }
}

TEST_F(DecayRun, IonsDecayInFlightFromWhereTheyAre)
{
  // A Ba-137m ion at 10 MeV per nucleon, as a fragment would be: it
  // would need ~1e12 m to decay in flight, so the process is asked
  // directly.
  G4Radioactivation process;
  const G4ParticleDefinition* isomer = Ion(56, 137, 661.659 * keV);
  const G4double mass = isomer->GetPDGMass();
  // 137 nucleons at 10 MeV each.
  const G4double T = 1370.0 * MeV;
  const G4ThreeVector where(1.0 * m, 2.0 * m, 3.0 * m);
  const G4double when = 5.0 * s;
  G4Track track(new G4DynamicParticle(isomer, G4ThreeVector(1, 1, 0).unit(), T), when, where);
  G4ForceCondition condition = NotForced;
  const G4double betaGamma = std::sqrt(T * (T + 2.0 * mass)) / mass;
  // The mean free path is beta gamma times c times the mean life, so time dilation is included.
  // GetMeanLifeTime on the next check must give the undilated proper value for the same moving
  // track.
  EXPECT_NEAR(process.GetMeanFreePath(track, 0.0, &condition), betaGamma * c_light * kBa137mLife,
              1e-9 * betaGamma * c_light * kBa137mLife);
  EXPECT_NEAR(process.GetMeanLifeTime(track, &condition), kBa137mLife, 1e-9 * kBa137mLife);

  const G4double me = Particle("e-")->GetPDGMass();
  G4Step step;
  for (G4int i = 0; i < 200; ++i) {
    // The process only proposes changes, so the track keeps its energy and momentum and every pass
    // decays the same ion afresh. Repeating it samples the different decay branches.
    G4VParticleChange* change = process.PostStepDoIt(track, step);
    EXPECT_EQ(change->GetTrackStatus(), fStopAndKill);
    G4double energy = change->GetLocalEnergyDeposit();
    G4ThreeVector momentum;
    G4int fromAtom = 0;
    for (G4int k = 0; k < change->GetNumberOfSecondaries(); ++k) {
      const G4Track* daughter = change->GetSecondary(k);
      EXPECT_EQ(daughter->GetPosition(), where);
      EXPECT_EQ(daughter->GetGlobalTime(), when);
      energy += daughter->GetTotalEnergy();
      momentum += daughter->GetMomentum();
      const G4int code = daughter->GetDefinition()->GetPDGEncoding();
      // Counting electrons alone is enough here: an isomeric transition makes no beta electron, so
      // any e- was taken from the atom.
      if (code == 11) ++fromAtom;
    }
    // An electron the atom gave was at rest in the ion's frame, and so is
    // the deposit: both move with the ion in the lab.
    const G4double gamma = track.GetTotalEnergy() / mass;
    const G4ThreeVector beta = track.GetMomentum() / track.GetTotalEnergy();
    const G4double fromAtomEnergy = fromAtom * gamma * me;
    EXPECT_NEAR(energy, track.GetTotalEnergy() + fromAtomEnergy, 1e-12 * track.GetTotalEnergy());
    // An electron at rest in the ion's frame brings momentum beta times its lab energy, and the
    // deposit carries momentum away in the same way. With no electron and no deposit, the
    // daughters must simply carry the ion's momentum.
    const G4ThreeVector expected =
      track.GetMomentum() + beta * (fromAtomEnergy - change->GetLocalEnergyDeposit());
    EXPECT_NEAR((momentum - expected).mag(), 0.0, 1e-12 * track.GetTotalEnergy());
    // No stepping manager takes over the daughters in this direct call, so the test deletes them.
    // Clearing the list then keeps the dead pointers out of later use.
    for (G4Track* daughter : change->Secondaries()) delete daughter;
    change->Secondaries().clear();
  }

  // A nucleus the table does not know never decays, in flight or at rest.
  G4Track carbon(new G4DynamicParticle(Ion(6, 12), G4ThreeVector(0, 0, 1), 100.0 * MeV), 0.0,
                 G4ThreeVector());
  // DBL_MAX tells Geant4 that the process never limits a step, and it must come back for both the
  // flight length and the lifetime at rest.
  EXPECT_EQ(process.GetMeanFreePath(carbon, 0.0, &condition), DBL_MAX);
  EXPECT_EQ(process.GetMeanLifeTime(carbon, &condition), DBL_MAX);
}

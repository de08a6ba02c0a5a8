/*
 * Tests the physics of the shared run manager inside a running kernel: which processes the
 * particles carry, how closely the tabulated cross sections match direct evaluation, and what
 * becomes of neutrons, protons and carbon ions tracked through water. The two tracking tests feed
 * a Ledger from three user actions: it is reset when an event begins, filled at each step and at
 * the end of each track, and balanced when the event ends. Physics state is shared between tests,
 * so each one calls PreparePhysics or RunEvents before it relies on process tables or events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "G4GenericIon.hh"
#include "G4HadronInelasticXS.hh"
#include "G4HadronicProcess.hh"
#include "G4IonTable.hh"
#include "G4Isotope.hh"
#include "G4Neutron.hh"
#include "G4NucleiProperties.hh"
#include "G4OpticalPhoton.hh"
#include "G4ParticleTable.hh"
#include "G4PhysicalConstants.hh"
#include "G4ProcessManager.hh"
#include "G4ProcessTable.hh"
#include "G4Proton.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "HadronicRunFixture.hh"
#include "HadronicTestSupport.hh"

namespace
{
// The output member is built before SetUp runs, so it also catches what the kernel prints while
// the run manager is fetched. Text on the error stream fails a test even when its physics checks
// pass; ordinary output is collected but not checked. The fixed seed makes the statistical bounds
// below repeatable.
class HadronicRunTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TestRunManager();
    G4Random::setTheSeed(20250117);
  }
  void TearDown() override { EXPECT_EQ(output.err, ""); }
  KernelOutput output;
};

// Ground-state mass of what is left of a nucleus: nothing, a nucleon, or a
// nucleus from the mass table.
G4double ResidualMass(G4int Z, G4int A)
{
  // Z = 0 and A = 0 arise when the secondaries carry off the whole nucleus, as when a struck
  // hydrogen nucleus leaves as a recoil proton; there is then no mass to look up. The mass table
  // takes A before Z, the reverse of this function.
  if (A == 0) return 0.;
  return G4NucleiProperties::GetNuclearMass(A, Z);
}

// The kinetic-energy balance of an event, KE(primary) + Q = deposits + KE
// left in every track at its end, where Q is the rest mass turned into
// kinetic energy by each nuclear interaction: the target nucleus and the
// projectile before; the surviving projectile, the secondaries and the
// residual nucleus (by charge and baryon number) after.
struct Ledger
{
  // Step fills released, deposits and unknownTargets, while endKinetic is added by the caller's
  // tracking action when a track ends. The totals belong to one event, so the caller assigns a
  // fresh Ledger() at its beginning.
  G4double released = 0.;
  G4double deposits = 0.;
  G4double endKinetic = 0.;
  G4int unknownTargets = 0;

  // Must see the steps of all tracks, secondaries included, or the balance does not close.
  // Example, neutron capture on hydrogen: before is the proton plus the neutron mass, Z = 1 + 0
  // and A = 1 + 1, the gamma takes away no mass, charge or baryon number, so after is the deuteron
  // mass and released grows by about 2.2246 MeV.
  void Step(const G4Step* step)
  {
    // Booked ahead of the early returns, because steps that end without a hadronic interaction may
    // deposit energy too.
    deposits += step->GetTotalEnergyDeposit();
    const auto* process =
      dynamic_cast<const G4HadronicProcess*>(step->GetPostStepPoint()->GetProcessDefinedStep());
    // The cast gives null both for a process of another kind and for a step with no defining
    // process; neither turns rest mass into kinetic energy.
    if (process == nullptr) return;
    const G4Isotope* target = process->GetTargetIsotope();
    // Without the target isotope no Q can be formed, so the step is counted and the tests require
    // the count to be zero.
    if (target == nullptr) {
      ++unknownTargets;
      return;
    }
    const G4Track* track = step->GetTrack();
    const G4ParticleDefinition* projectile = track->GetDefinition();
    const G4double m = track->GetDynamicParticle()->GetMass();
    // Z and A start as the sum of target and projectile, and whatever leaves is subtracted until
    // the residual nucleus remains. GetN is the number of nucleons, not of neutrons. Charges are
    // floating-point, hence the rounding; a pi- lowers Z by one and leaves A alone.
    G4int Z = target->GetZ() + static_cast<G4int>(std::lround(projectile->GetPDGCharge() / eplus));
    G4int A = target->GetN() + projectile->GetBaryonNumber();
    G4double before = ResidualMass(target->GetZ(), target->GetN()) + m;
    G4double after = 0.;
    // A projectile still alive, as after elastic scattering, keeps its own mass and must be taken
    // out of the sum again. With no secondaries Z and A then return to the target's values and the
    // step releases nothing.
    if (track->GetTrackStatus() == fAlive) {
      after += m;
      Z -= static_cast<G4int>(std::lround(projectile->GetPDGCharge() / eplus));
      A -= projectile->GetBaryonNumber();
    }
    for (const G4Track* secondary : step->GetSecondaryInCurrentStep()) {
      const G4ParticleDefinition* d = secondary->GetDefinition();
      after += secondary->GetDynamicParticle()->GetMass();
      Z -= static_cast<G4int>(std::lround(d->GetPDGCharge() / eplus));
      A -= d->GetBaryonNumber();
    }
    after += ResidualMass(Z, A);
    released += before - after;
  }
};
}  // namespace

TEST_F(HadronicRunTest, ConstructorsRegisterTheirProcesses)
{
  const G4VModularPhysicsList* list =
    dynamic_cast<const G4VModularPhysicsList*>(TestRunManager()->GetUserPhysicsList());
  ASSERT_NE(list, nullptr);
  struct Constructor
  {
    const char* name;
    G4int type;
  };
  for (const Constructor& c : {Constructor{"hElastic", bHadronElastic},
                               Constructor{"hInelastic", bHadronInelastic},
                               Constructor{"ionInelasticBIC", bIons}, Constructor{"Optical", 0}}) {
    const G4VPhysicsConstructor* constructor = list->GetPhysics(c.name);
    ASSERT_NE(constructor, nullptr) << c.name;
    EXPECT_EQ(constructor->GetPhysicsType(), c.type) << c.name;
  }
  // The constructors can be looked up in the list beforehand, but the process searches below need
  // the physics to be built.
  PreparePhysics();

  struct Expected
  {
    const char* particle;
    const char* process;
    G4ProcessType type;
    G4int subType;
  };
  const Expected expected[] = {
    {"neutron", "hadElastic", fHadronic, 111},      {"neutron", "nCapture", fHadronic, 131},
    {"neutron", "neutronInelastic", fHadronic, 121}, {"proton", "protonInelastic", fHadronic, 121},
    {"pi+", "pi+Inelastic", fHadronic, 121},         {"pi-", "pi-Inelastic", fHadronic, 121},
    {"deuteron", "dInelastic", fHadronic, 121},      {"triton", "tInelastic", fHadronic, 121},
    {"He3", "He3Inelastic", fHadronic, 121},         {"alpha", "alphaInelastic", fHadronic, 121},
    {"GenericIon", "ionInelastic", fHadronic, 121},  {"e-", "Cerenkov", fElectromagnetic, 21},
    {"mu+", "Cerenkov", fElectromagnetic, 21},       {"GenericIon", "Cerenkov", fElectromagnetic, 21},
    {"e-", "Scintillation", fElectromagnetic, 22},   {"neutron", "Scintillation", fElectromagnetic, 22},
    {"opticalphoton", "OpAbsorption", fOptical, 31}, {"opticalphoton", "OpBoundary", fOptical, 32},
  };
  G4ProcessTable* table = G4ProcessTable::GetProcessTable();
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string(e.particle) + " " + e.process);
    const G4VProcess* process = table->FindProcess(e.process, e.particle);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetProcessType(), e.type);
    EXPECT_EQ(process->GetProcessSubType(), e.subType);
  }
  // No hadronic process where the models have nothing to say.
  for (const char* particle : {"gamma", "e-", "kaon+", "anti_proton"}) {
    const G4ProcessManager* manager =
      G4ParticleTable::GetParticleTable()->FindParticle(particle)->GetProcessManager();
    for (const G4VProcess* p : manager->GetProcessList())
      EXPECT_NE(p->GetProcessType(), fHadronic) << particle << " " << p->GetProcessName();
  }
  // Optical photons: the boundary acts after transportation has located them.
  const auto& post = G4OpticalPhoton::OpticalPhoton()->GetProcessManager()->GetPostStepProcesses();
  // The exact size guards the indices below and also catches an additional process slipping into
  // the optical photon's list.
  ASSERT_EQ(post.size(), 3u);
  EXPECT_EQ(post[0]->GetProcessName(), "Transportation");
  EXPECT_EQ(post[2]->GetProcessName(), "OpBoundary");
}

TEST_F(HadronicRunTest, IonsMadeBeforeOrAfterThePhysicsShareTheGenericIonsProcesses)
{
  PreparePhysics();
  // The comparisons are between pointers: an ion must hold the very same process manager as the
  // generic ion, not one with equal contents.
  const G4ProcessManager* shared = G4GenericIon::GenericIon()->GetProcessManager();
  ASSERT_NE(shared, nullptr);
  ASSERT_NE(shared->GetProcess("ionInelastic"), nullptr);
  EXPECT_EQ(IonMadeBeforePhysics()->GetProcessManager(), shared);
  G4ParticleDefinition* later = G4IonTable::GetIonTable()->GetIon(13, 26);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->GetProcessManager(), shared);
}

TEST_F(HadronicRunTest, TablesFollowTheCrossSections)
{
  PreparePhysics();
  const G4Material& water = *Nist("G4_WATER");
  const G4Material& lead = *Nist("G4_Pb");
  G4ProcessTable* table = G4ProcessTable::GetProcessTable();
  auto* inelastic =
    dynamic_cast<G4HadronicProcess*>(table->FindProcess("protonInelastic", "proton"));
  auto* ions = dynamic_cast<G4HadronicProcess*>(table->FindProcess("ionInelastic", "GenericIon"));
  auto* capture = dynamic_cast<G4HadronicProcess*>(table->FindProcess("nCapture", "neutron"));
  auto* neutronInelastic =
    dynamic_cast<G4HadronicProcess*>(table->FindProcess("neutronInelastic", "neutron"));
  ASSERT_TRUE(inelastic && ions && capture && neutronInelastic);

  // Reference value computed without the process tables: the sum over the elements of atoms per
  // volume times cross section per atom, which is an inverse length.
  const auto direct = [](const G4ParticleDefinition& particle, G4double energy,
                         const G4Material& material) {
    G4double sum = 0.;
    for (size_t i = 0; i < material.GetNumberOfElements(); ++i)
      sum += material.GetVecNbOfAtomsPerVolume()[i] *
             G4HadronInelasticXS::ElementCrossSection(
               particle, energy, *material.GetElement(static_cast<G4int>(i)));
    return sum;
  };
  // Between the grid points, and for an ion made during the run. (Just
  // above the Coulomb barrier its factor 1 - V/E bends too sharply for the
  // grid: on lead, off by up to a quarter within 2 MeV of the 13 MeV barrier
  // and by a few per cent up to 20 MeV, where the cross section is small.)
  const G4ParticleDefinition& carbon = *G4IonTable::GetIonTable()->GetIon(6, 12);
  // Steps of 13 per cent give 42 energies, from 30 MeV to about 4.5 GeV. The start lies above the
  // range near the Coulomb barrier described above, where interpolation could not meet the 0.5 per
  // cent tolerance.
  for (G4double energy = 30. * MeV; energy < 5. * GeV; energy *= 1.13) {
    for (const G4Material* material : {&water, &lead}) {
      const G4double expected = direct(*G4Proton::Proton(), energy, *material);
      EXPECT_NEAR(inelastic->GetCrossSectionPerVolume(*G4Proton::Proton(), energy, *material),
                  expected, 5e-3 * expected)
        << energy;
      // Ion energies are total kinetic energies, so the factor 12 gives carbon the same energy per
      // nucleon as the proton in this pass.
      const G4double ion = direct(carbon, 12. * energy, *material);
      EXPECT_NEAR(ions->GetCrossSectionPerVolume(carbon, 12. * energy, *material), ion, 5e-3 * ion)
        << energy;
    }
  }
  // Thresholds are kept: no neutron reaction below 20 MeV, and thermal
  // neutrons see the 2200 m/s capture cross section of water (0.0222 /cm).
  EXPECT_EQ(neutronInelastic->GetCrossSectionPerVolume(*G4Neutron::Neutron(), 19.9 * MeV, water),
            0.);
  // Together with the exact zero at 19.9 MeV this pins the threshold as a sharp step:
  // interpolating between a zero and a non-zero grid point across it would give a small positive
  // value below 20 MeV.
  EXPECT_GT(neutronInelastic->GetCrossSectionPerVolume(*G4Neutron::Neutron(), 20.1 * MeV, water),
            0.);
  // The value must be flat over these energies. A plain 1/v law through 0.0253 eV would give about
  // 0.112 /cm at 1e-3 eV and 0.0118 /cm at 0.09 eV, both far outside the 2 per cent.
  for (G4double energy : {1e-3 * eV, 0.0253 * eV, 0.09 * eV})
    EXPECT_NEAR(capture->GetCrossSectionPerVolume(*G4Neutron::Neutron(), energy, water) * cm,
                0.0222, 0.02 * 0.0222);
}

TEST_F(HadronicRunTest, NeutronInWaterEndsCapturedOrEscapedWithEnergyConserved)
{
  const G4double energy = 2. * MeV;
  const G4int events = 300;
  G4int captured = 0;
  G4int escaped = 0;
  G4int thermalCaptures = 0;
  std::vector<G4double> gammaLines;
  G4double worstImbalance = 0.;
  G4int unknownTargets = 0;
  Ledger ledger;
  // The lambdas refer to locals of this test, while the fixture keeps the actions until a later
  // RunEvents replaces them. No event may therefore run with these actions once the test has
  // returned.
  auto* stepping = new LambdaStepping([&](const G4Step* step) {
    ledger.Step(step);
    const G4Track* track = step->GetTrack();
    // Past this point comes the last step of the primary neutron alone, so an event adds at most
    // one to captured or escaped.
    if (track->GetTrackID() != 1 || track->GetTrackStatus() == fAlive) return;
    const G4VProcess* process = step->GetPostStepPoint()->GetProcessDefinedStep();
    if (process != nullptr && process->GetProcessName() == "nCapture") {
      ++captured;
      // The energy before the step is the one at which the neutron was captured; after it the
      // neutron is gone. The limit of 0.1 eV lies above the thermal energies at which the capture
      // cross section is flat.
      if (step->GetPreStepPoint()->GetKineticEnergy() < 0.1 * eV) ++thermalCaptures;
      for (const G4Track* s : step->GetSecondaryInCurrentStep())
        gammaLines.push_back(s->GetKineticEnergy());
    }
    else if (step->GetPostStepPoint()->GetTouchableHandle()->GetVolume() == nullptr) {
      // Outside the world there is no volume, so a null volume after the step means that the
      // neutron has left.
      ++escaped;
    }
  });
  auto* tracking =
    new LambdaTracking([&](const G4Track* track) { ledger.endKinetic += track->GetKineticEnergy(); });
  auto* event = new LambdaEvent([&](const G4Event*) { ledger = Ledger(); },
                                [&](const G4Event*) {
                                  // For a neutron captured on hydrogen the left side is 2 + 2.2246
                                  // = 4.2246 MeV. The bound of 1e-9 on the relative difference
                                  // then allows about 0.004 eV, so losing even one thermal kinetic
                                  // energy of 0.025 eV would show.
                                  const G4double in = energy + ledger.released;
                                  const G4double out = ledger.deposits + ledger.endKinetic;
                                  worstImbalance = std::max(worstImbalance, std::abs(in - out) / in);
                                  unknownTargets += ledger.unknownTargets;
                                });
  Gun(G4Neutron::Neutron(), energy, G4ThreeVector(), G4ThreeVector(0., 0., 1.));
  RunEvents([] { return BoxInWorld(Nist("G4_WATER"), G4ThreeVector(1. * m, 1. * m, 1. * m),
                                   1.5 * m); },
            stepping, tracking, events, event);

  // A primary that ends in some other way falls into neither count and breaks this sum.
  EXPECT_EQ(captured + escaped, events);
  // A metre of water all round: nearly every neutron is slowed down and
  // captured, nearly always after thermalising, by hydrogen.
  EXPECT_GT(captured, 0.95 * events);
  EXPECT_GT(thermalCaptures, 0.9 * captured);
  ASSERT_FALSE(gammaLines.empty());
  // The line is the 2.2246 MeV binding energy less the deuteron's recoil of 1.3 keV. Comparing
  // with captured demands nearly one such gamma per capture, which holds because oxygen captures
  // so rarely.
  EXPECT_GT(std::count_if(gammaLines.begin(), gammaLines.end(),
                          [](G4double e) { return std::abs(e - 2.2233 * MeV) < 0.5 * keV; }),
            0.99 * captured);
  EXPECT_EQ(unknownTargets, 0);
  EXPECT_LT(worstImbalance, 1e-9);
}

TEST_F(HadronicRunTest, ReactionRatesThroughTrackingFollowTheCrossSections)
{
  // Without energy loss the projectile crosses the slab at its starting
  // energy: the share that reacts is 1 - exp(-Sigma L). About 9 % for 100 MeV
  // protons in 10 cm of water; carbon ions (made by the ion table, so moving
  // with the generic ion's processes) at 290 MeV/u in 5 cm.
  struct Case
  {
    G4ParticleDefinition* particle;
    G4double energy;
    G4double halfThickness;
    const char* process;
    G4double approximately;
  };
  const Case cases[] = {
    {G4Proton::Proton(), 100. * MeV, 5. * cm, "protonInelastic", 0.09},
    {G4IonTable::GetIonTable()->GetIon(6, 12), 12. * 290. * MeV, 2.5 * cm, "ionInelastic", 0.23},
  };
  const G4Material& water = *Nist("G4_WATER");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.process);
    const G4int events = 4000;
    G4int reacted = 0;
    G4int otherProcesses = 0;
    Ledger ledger;
    G4double worstImbalance = 0.;
    G4int unknownTargets = 0;
    auto* stepping = new LambdaStepping([&](const G4Step* step) {
      // Called before the primary is singled out, because reactions of secondaries also release or
      // absorb energy.
      ledger.Step(step);
      if (step->GetTrack()->GetTrackID() != 1) return;
      const G4VProcess* process = step->GetPostStepPoint()->GetProcessDefinedStep();
      if (process == nullptr) return;
      // The reaction ends the primary, so it counts at most once per event and reacted follows a
      // binomial distribution.
      if (process->GetProcessName() == c.process)
        ++reacted;
      else if (process->GetProcessName() != "Transportation")
        ++otherProcesses;
    });
    auto* tracking = new LambdaTracking(
      [&](const G4Track* track) { ledger.endKinetic += track->GetKineticEnergy(); });
    // The reactions conserve energy through tracking too, their secondaries'
    // reactions included.
    auto* event = new LambdaEvent([&](const G4Event*) { ledger = Ledger(); },
                                  [&](const G4Event*) {
                                    const G4double in = c.energy + ledger.released;
                                    const G4double out = ledger.deposits + ledger.endKinetic;
                                    worstImbalance =
                                      std::max(worstImbalance, std::abs(in - out) / in);
                                    unknownTargets += ledger.unknownTargets;
                                  });
    // The start is 1 cm in front of the slab, at z = -6 cm for protons, so the beam crosses the
    // full thickness.
    Gun(c.particle, c.energy, G4ThreeVector(0., 0., -c.halfThickness - 1. * cm),
        G4ThreeVector(0., 0., 1.));
    RunEvents([&c] { return BoxInWorld(Nist("G4_WATER"),
                                       G4ThreeVector(10. * cm, 10. * cm, c.halfThickness),
                                       20. * cm); },
              stepping, tracking, events, event);

    G4double sigma = 0.;
    for (size_t i = 0; i < water.GetNumberOfElements(); ++i)
      sigma += water.GetVecNbOfAtomsPerVolume()[i] *
               G4HadronInelasticXS::ElementCrossSection(*c.particle, c.energy,
                                                        *water.GetElement(static_cast<G4int>(i)));
    // With about 0.0098 /cm for protons and 10 cm of water this gives 1 - exp(-0.098) = 0.093.
    const G4double expected = 1. - std::exp(-sigma * 2. * c.halfThickness);
    const G4double fraction = static_cast<G4double>(reacted) / events;
    EXPECT_NEAR(expected, c.approximately, 0.1 * c.approximately);
    // Four binomial standard deviations: for a share of 0.09 and 4000 events, 4 * 0.0045 = 0.018.
    EXPECT_NEAR(fraction, expected, 4. * std::sqrt(expected * (1. - expected) / events));
    EXPECT_EQ(otherProcesses, 0);
    EXPECT_EQ(unknownTargets, 0);
    EXPECT_LT(worstImbalance, 1e-9);
  }
}

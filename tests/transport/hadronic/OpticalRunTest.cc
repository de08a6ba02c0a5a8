/*
 * Runs whole events through the tracking kernel and compares what the optical processes do with
 * closed formulas for yield, angle, reflectance and decay time. A test aims the gun, hands a
 * geometry builder and callbacks to RunEvents, and checks the counters that the callbacks filled
 * through captured references. Statistical checks allow four standard deviations. Materials are
 * built on first use and shared between tests, and the photon cap sits in a singleton, so a test
 * that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "G4MaterialPropertiesTable.hh"
#include "G4MuonMinus.hh"
#include "G4Neutron.hh"
#include "G4OpBoundaryProcess.hh"
#include "G4OpticalPhoton.hh"
#include "G4OpticalPhotonBudget.hh"
#include "G4PhysicalConstants.hh"
#include "G4ProcessTable.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4UImanager.hh"
#include "G4VProcess.hh"
#include "HadronicRunFixture.hh"
#include "HadronicTestSupport.hh"

namespace
{
class OpticalRunTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TestRunManager();
    // Fixing the seed before each test makes its statistical outcome repeatable, whichever tests
    // ran before it.
    G4Random::setTheSeed(19340701);
  }
  // Text left on the error stream fails the test, so a test that provokes a warning has to count
  // it and then clear output.err.
  void TearDown() override { EXPECT_EQ(output.err, ""); }
  KernelOutput output;
};

// A material of its own with a flat property over 2 to 4 eV, made once.
G4Material* OpticalMaterial(const char* name, const char* base, G4double rindex,
                            G4double absorptionLength = 0.)
{
  // The name alone is the key: a later call with a known name gets the first material back, and
  // its other arguments are ignored.
  static std::map<std::string, G4Material*> made;
  // A reference to the map slot, which operator[] creates as null for a new name; the assignment
  // below therefore also fills the cache.
  G4Material*& material = made[name];
  if (material != nullptr) return material;
  const G4Material* from = Nist(base);
  // The copy takes density and composition from the base, so the optical table is attached here
  // and not to the shared base material.
  material = new G4Material(name, from->GetDensity(), from);
  auto* table = new G4MaterialPropertiesTable();
  table->AddProperty("RINDEX", {2. * eV, 4. * eV}, {rindex, rindex});
  // A length of zero leaves the property out instead of entering a zero absorption length.
  if (absorptionLength > 0.)
    table->AddProperty("ABSLENGTH", {2. * eV, 4. * eV}, {absorptionLength, absorptionLength});
  material->SetMaterialPropertiesTable(table);
  return material;
}

// Vacuum with an index, so that photons may leave a block into it.
G4Material* IndexedVacuum()
{
  static G4Material* vacuum = [] {
    auto* material = new G4Material("IndexedVacuum", 1., 1.008 * g / mole, 1e-25 * g / cm3);
    auto* table = new G4MaterialPropertiesTable();
    table->AddProperty("RINDEX", {2. * eV, 4. * eV}, {1., 1.});
    material->SetMaterialPropertiesTable(table);
    return material;
  }();
  return vacuum;
}

// A 1 GeV muon through 2 cm of a radiator of index 1.5 (2 to 4 eV): with no
// energy loss its speed stays known.
G4VPhysicalVolume* Radiator()
{
  // The box takes half lengths: 1 cm in z puts the faces at z = -1 and +1 cm, which the position
  // checks on steps and photons rely on.
  return BoxInWorld(OpticalMaterial("RunCerenkovRadiator", "G4_WATER", 1.5),
                    G4ThreeVector(50. * cm, 50. * cm, 1. * cm), 60. * cm);
}

G4double MuonBeta(G4double kineticEnergy)
{
  const G4double mass = G4MuonMinus::MuonMinus()->GetPDGMass();
  // Momentum over total energy. For 1 GeV and a mass of 105.66 MeV this is 1100.6 / 1105.66 =
  // 0.9954.
  return std::sqrt(kineticEnergy * (kineticEnergy + 2. * mass)) / (kineticEnergy + mass);
}

const G4OpBoundaryProcess* Boundary()
{
  // The result is null if no such process is registered. The status read from it belongs to the
  // latest boundary step, so callers have to read it inside the stepping callback, before another
  // step overwrites it.
  return dynamic_cast<const G4OpBoundaryProcess*>(
    G4ProcessTable::GetProcessTable()->FindProcess("OpBoundary", "opticalphoton"));
}

G4String LastProcess(const G4Step* step)
{
  // A step point may have no defining process; the empty name then simply fails the comparisons
  // with process names.
  const G4VProcess* p = step->GetPostStepPoint()->GetProcessDefinedStep();
  return p != nullptr ? p->GetProcessName() : G4String();
}
}  // namespace

TEST_F(OpticalRunTest, CerenkovYieldThroughTrackingMatchesFrankTamm)
{
  const G4double energy = 1. * GeV;
  const G4double beta = MuonBeta(energy);
  const G4double n = 1.5;
  // dN/dx = alpha / (hbar c) * (4 - 2) eV * (1 - 1 / (n beta)^2), 408 per cm.
  const G4double perLength = fine_structure_const / hbarc * 2. * eV * (1. - 1. / (n * n * beta * beta));
  // Tests the reference value itself before it is used: 739.6 per cm for 2 eV, times 1 - 1 / (1.5
  // x 0.9954)^2 = 0.5514, gives 407.9.
  EXPECT_NEAR(perLength * cm, 407.9, 0.5);

  const G4int events = 25;
  G4long photons = 0;
  G4int offCone = 0;
  G4int offStep = 0;
  G4int primarySteps = 0;
  G4int limitedByCerenkov = 0;
  G4double longestStep = 0.;
  auto* stepping = new LambdaStepping([&](const G4Step* step) {
    const G4Track* track = step->GetTrack();
    if (track->GetTrackID() != 1) return;
    // Steps in the radiator.
    if (std::abs(step->GetPreStepPoint()->GetPosition().z()) >= 1. * cm) return;
    // The step that starts on the entry face, at z = -1 cm, fails the test above and is not
    // counted.
    ++primarySteps;
    longestStep = std::max(longestStep, step->GetStepLength());
    if (LastProcess(step) == "Cerenkov") ++limitedByCerenkov;
  });
  // The second callback sees a track at its start, which the checks on birth position, direction
  // and time need. The first, used in later tests, sees it at its end.
  auto* tracking = new LambdaTracking(nullptr, [&](const G4Track* track) {
    // Light from knock-on electrons has another parent and is left out, because its cone is not
    // centred on the z axis.
    if (track->GetParentID() != 1 || track->GetCreatorProcess() == nullptr ||
        track->GetCreatorProcess()->GetProcessName() != "Cerenkov")
      return;
    ++photons;
    const G4double cosTheta = track->GetMomentumDirection().z();
    // With a flat index one angle holds for the whole spectrum: cos = 1 / (1.5 x 0.9954) = 0.6697,
    // about 48 degrees from the muon's direction.
    if (std::abs(cosTheta - 1. / (n * beta)) > 1e-9) ++offCone;
    // Made on the muon's path, at the time the muon passed there.
    const G4ThreeVector& at = track->GetPosition();
    // The muon starts at z = -5 cm at time zero, so a photon born at z = 0 should carry 5 cm /
    // (0.9954 c), about 0.168 ns.
    const G4double expectedTime = (at.z() + 5. * cm) / (beta * c_light);
    if (std::abs(at.z()) > 1. * cm + 1e-9 || at.perp() > 1e-9 ||
        std::abs(track->GetGlobalTime() - expectedTime) > 1e-6 * ns)
      ++offStep;
  });
  Gun(G4MuonMinus::MuonMinus(), energy, G4ThreeVector(0., 0., -5. * cm), G4ThreeVector(0., 0., 1.));
  RunEvents(Radiator, stepping, tracking, events);

  const G4double expected = perLength * 2. * cm * events;
  // About 20390 photons are expected from 25 events, and the Poisson window is about 571 either
  // way.
  EXPECT_NEAR(static_cast<G4double>(photons), expected, 4. * std::sqrt(expected));
  EXPECT_EQ(offCone, 0);
  EXPECT_EQ(offStep, 0);
  // The step keeps the mean number of photons at 100 at most.
  EXPECT_LE(longestStep, 100. / perLength * (1. + 1e-9));
  // The longest step is 100 / 407.9 = 0.245 cm, and eight of these cover just 1.96 cm of the 2 cm.
  // A crossing thus takes at least nine steps, of which the one from the entry face is not
  // counted.
  EXPECT_GE(primarySteps, 8 * events);
  // Shows that the Cerenkov process itself limits steps, which the length check alone would not
  // prove.
  EXPECT_GT(limitedByCerenkov, 0);
}

TEST_F(OpticalRunTest, PhotonCapWarnsOnceAndKeepsEachEventToIt)
{
  G4UImanager* ui = G4UImanager::GetUIpointer();
  ASSERT_EQ(ui->ApplyCommand("/process/optical/maxPhotonsPerEvent 100"), 0);
  EXPECT_EQ(G4OpticalPhotonBudget::Instance()->GetMaxPhotonsPerEvent(), 100);

  std::vector<G4int> perEvent;
  G4int count = 0;
  auto* tracking = new LambdaTracking(nullptr, [&](const G4Track* track) {
    if (track->GetDefinition() == G4OpticalPhoton::OpticalPhoton()) ++count;
  });
  // The first callback clears the count as an event begins, the second stores it when the event
  // ends.
  auto* event = new LambdaEvent([&](const G4Event*) { count = 0; },
                                [&](const G4Event*) { perEvent.push_back(count); });
  Gun(G4MuonMinus::MuonMinus(), 1. * GeV, G4ThreeVector(0., 0., -5. * cm), G4ThreeVector(0., 0., 1.));
  RunEvents(Radiator, nullptr, tracking, 3, event);
  // Without the cap an event would give about 816 photons (2 cm at 407.9 per cm), so all three
  // events run into it.
  EXPECT_EQ(perEvent, std::vector<G4int>({100, 100, 100}));
  EXPECT_EQ(Occurrences(output.err, "Optical002"), 1u);
  EXPECT_EQ(G4OpticalPhotonBudget::Instance()->GetLimitedEventsThisRun(), 3);
  // Emptied so that the count after the next run covers that run's warning alone.
  output.err.clear();

  // A new run warns again; a negative cap is out of range.
  RunEvents(Radiator, nullptr, nullptr, 1);
  EXPECT_EQ(Occurrences(output.err, "Optical002"), 1u);
  output.err.clear();
  EXPECT_EQ(ui->ApplyCommand("/process/optical/maxPhotonsPerEvent -1"), 300);
  EXPECT_EQ(G4OpticalPhotonBudget::Instance()->GetMaxPhotonsPerEvent(), 100);
  // The cap outlives this test in the singleton, so a large value is restored for the tests that
  // follow.
  ASSERT_EQ(ui->ApplyCommand("/process/optical/maxPhotonsPerEvent 100000"), 0);
  output.err.clear();
}

TEST_F(OpticalRunTest, TotalInternalReflectionKeepsAPhotonInsideUntilAbsorbed)
{
  // A 10 cm cube of index 1.58 in vacuum (index 1): a photon whose direction
  // makes 54.7 degrees with every face normal is beyond the critical angle
  // (39.3 degrees) at every face, and mirror reflections keep it so.
  const G4double absorptionLength = 50. * cm;
  G4Material* block = OpticalMaterial("TrappingBlock", "G4_PLASTIC_SC_VINYLTOLUENE", 1.58,
                                      absorptionLength);
  const G4int events = 1000;
  G4double sumLength = 0.;
  G4int absorbedInside = 0;
  G4int reflections = 0;
  G4int otherBoundaryStatus = 0;
  auto* stepping = new LambdaStepping([&](const G4Step* step) {
    // Steps that end inside the block say nothing about reflection, and the boundary process would
    // still show an older status.
    if (step->GetPostStepPoint()->GetStepStatus() != fGeomBoundary) return;
    const G4OpBoundaryProcessStatus status = Boundary()->GetStatus();
    // After a reflection the photon starts on the surface and can make a tiny step there.
    // StepTooSmall marks this, and it counts neither as a reflection nor as an escape.
    if (status == TotalInternalReflection)
      ++reflections;
    else if (status != StepTooSmall)
      ++otherBoundaryStatus;
  });
  auto* tracking = new LambdaTracking([&](const G4Track* track) {
    sumLength += track->GetTrackLength();
    const G4ThreeVector& p = track->GetPosition();
    const G4double reach = 5. * cm + 1e-9;
    const G4Step* step = track->GetStep();
    // Needs both absorption in bulk as the last process and an end point within the cube; the
    // tolerance admits points on a face.
    if (LastProcess(step) == "OpAbsorption" && std::abs(p.x()) <= reach &&
        std::abs(p.y()) <= reach && std::abs(p.z()) <= reach)
      ++absorbedInside;
  });
  // The start is off centre so that the diagonal path misses edges and corners. Measured along one
  // axis, it meets the x, y and z faces after 4, 7 and 4.5 cm and then every 10 cm, so no two are
  // hit together.
  Gun(G4OpticalPhoton::OpticalPhoton(), 3. * eV, G4ThreeVector(1. * cm, -2. * cm, 0.5 * cm),
      G4ThreeVector(1., 1., 1.).unit());
  RunEvents([block] { return BoxInWorld(block, G4ThreeVector(5. * cm, 5. * cm, 5. * cm), 20. * cm,
                                        IndexedVacuum()); },
            stepping, tracking, events);

  EXPECT_EQ(absorbedInside, events);
  EXPECT_EQ(otherBoundaryStatus, 0);
  // About one reflection per 5.8 cm of path.
  EXPECT_GT(reflections, events * 5);
  // Path lengths to absorption are exponential, with a spread equal to their mean, so 1000 photons
  // fix the 50 cm mean to within 6.3 cm at four deviations.
  EXPECT_NEAR(sumLength / events, absorptionLength, 4. * absorptionLength / std::sqrt(events));
}

TEST_F(OpticalRunTest, AtNormalIncidencePhotonsMostlyLeaveUnlessTheOutsideHasNoIndex)
{
  // Shares the cached block of the reflection test, so index and absorption length have to stay
  // the same in both places.
  G4Material* block = OpticalMaterial("TrappingBlock", "G4_PLASTIC_SC_VINYLTOLUENE", 1.58,
                                      50. * cm);
  struct Case
  {
    G4Material* world;
    // The status expected of a photon that is not reflected at its first boundary.
    G4OpBoundaryProcessStatus usual;
    G4double reflected;  // share of Fresnel reflections at the first boundary
  };
  // Normal-incidence reflectance: (0.58 / 2.58)^2 = 0.0505, the same for either polarisation.
  const G4double r = std::pow((1.58 - 1.) / (1.58 + 1.), 2.);
  const Case cases[] = {{IndexedVacuum(), FresnelRefraction, r},
                        {Nist("G4_Galactic"), NoRINDEX, 0.}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world->GetName());
    const G4int events = 2000;
    G4int first = 0;
    G4int usual = 0;
    G4int reflected = 0;
    G4int ended = 0;
    G4bool seen = false;
    auto* stepping = new LambdaStepping([&](const G4Step* step) {
      // Just the first boundary of a photon counts; reflected photons come back to other faces and
      // would distort the share.
      if (seen || step->GetPostStepPoint()->GetStepStatus() != fGeomBoundary) return;
      seen = true;
      ++first;
      const G4OpBoundaryProcessStatus status = Boundary()->GetStatus();
      if (status == c.usual) ++usual;
      if (status == FresnelReflection) ++reflected;
      // Absorbed on the block's face.
      if (status == NoRINDEX && step->GetTrack()->GetTrackStatus() == fStopAndKill &&
          std::abs(step->GetPostStepPoint()->GetPosition().z() - 5. * cm) < 1e-9)
        ++ended;
    });
    // Re-arms the flag when a track ends, ready for the photon of the next event.
    auto* tracking = new LambdaTracking([&](const G4Track*) { seen = false; });
    Gun(G4OpticalPhoton::OpticalPhoton(), 3. * eV, G4ThreeVector(), G4ThreeVector(0., 0., 1.));
    RunEvents([&] { return BoxInWorld(block, G4ThreeVector(5. * cm, 5. * cm, 5. * cm), 20. * cm,
                                      c.world); },
              stepping, tracking, events);
    // Some photons are absorbed in the 5 cm before the face (10 %).
    EXPECT_GT(first, 0.85 * events);
    EXPECT_EQ(usual + reflected, first);
    // The tolerance uses r in both cases, because a share of zero would give a width of zero. It
    // is about 0.02 for 1810 photons.
    EXPECT_NEAR(static_cast<G4double>(reflected) / first, c.reflected,
                4. * std::sqrt(r * (1. - r) / first));
    if (c.usual == NoRINDEX) {
      // Together with the sum above this rules out even a single reflection where the outside has
      // no index.
      EXPECT_EQ(ended, first);
    }
  }
}

TEST_F(OpticalRunTest, ScintillationFollowsTheDepositOfEachStep)
{
  // Static, so the properties are added once and the geometry lambda below can use the pointer
  // without capturing it.
  static G4Material* scintillator = [] {
    // The short absorption length ends photons close to their birth. The yield is unaffected,
    // since photons are counted as secondaries of the step that made them.
    G4Material* material = OpticalMaterial("RunScintillator", "G4_PLASTIC_SC_VINYLTOLUENE", 1.58,
                                           1. * mm);
    G4MaterialPropertiesTable* table = material->GetMaterialPropertiesTable();
    table->AddProperty("SCINTILLATIONCOMPONENT1", {2.8 * eV, 3.2 * eV}, {1., 1.});
    table->AddConstProperty("SCINTILLATIONYIELD", 50. / MeV);
    // A scale of 1 gives the photon number a width of sqrt(N), which the window on the total
    // assumes.
    table->AddConstProperty("RESOLUTIONSCALE", 1.);
    table->AddConstProperty("SCINTILLATIONTIMECONSTANT1", 2.1 * ns);
    return material;
  }();
  // Has to match the SCINTILLATIONYIELD set above.
  const G4double yield = 50. / MeV;
  G4double deposit = 0.;
  G4long photons = 0;
  G4double sumDelay = 0.;
  G4int misplaced = 0;
  auto* stepping = new LambdaStepping([&](const G4Step* step) {
    // Steps of the photons themselves are skipped, so that the deposit sums the energy left by the
    // other particles.
    if (step->GetTrack()->GetDefinition() == G4OpticalPhoton::OpticalPhoton()) return;
    deposit += step->GetTotalEnergyDeposit();
    const G4StepPoint* pre = step->GetPreStepPoint();
    const G4ThreeVector delta = step->GetPostStepPoint()->GetPosition() - pre->GetPosition();
    // This list holds the secondaries of the current step alone, so a photon is counted once.
    for (const G4Track* photon : step->GetSecondaryInCurrentStep()) {
      if (photon->GetCreatorProcess()->GetProcessName() != "Scintillation") continue;
      ++photons;
      // Somewhere on the step, later than the particle passed there.
      const G4ThreeVector offset = photon->GetPosition() - pre->GetPosition();
      // A step of zero length has no direction to measure along; its photons are then timed from
      // the start of the step.
      const G4double fraction = delta.mag2() > 0. ? offset.mag() / delta.mag() : 0.;
      // The cross product vanishes when the photon lies on the line of the step; its tolerance
      // grows with the step length squared.
      if (fraction > 1. + 1e-9 || offset.cross(delta).mag() > 1e-9 * (1. + delta.mag2()))
        ++misplaced;
      const G4double passed = pre->GetGlobalTime() + fraction * step->GetDeltaTime();
      const G4double delay = photon->GetGlobalTime() - passed;
      if (delay < -1e-9 * ns) ++misplaced;
      sumDelay += delay;
    }
  });
  // Neutrons deposit energy only through the recoils of elastic scattering:
  // scintillation has to see the local deposits of a discrete interaction.
  Gun(G4Neutron::Neutron(), 2. * MeV, G4ThreeVector(), G4ThreeVector(0., 0., 1.));
  RunEvents([] { return BoxInWorld(scintillator, G4ThreeVector(5. * cm, 5. * cm, 5. * cm),
                                   10. * cm); },
            stepping, nullptr, 50);

  // Stops here if too little energy was left: 10 MeV stands for 500 expected photons, enough for
  // the averages below to mean something.
  ASSERT_GT(deposit, 10. * MeV);
  const G4double expected = yield * deposit;
  EXPECT_NEAR(static_cast<G4double>(photons), expected, 4. * std::sqrt(expected));
  EXPECT_EQ(misplaced, 0);
  // An exponential decay has a spread equal to its mean of 2.1 ns, hence 2.1 / sqrt(N) as the
  // error of the average delay.
  EXPECT_NEAR(sumDelay / photons / ns, 2.1, 4. * 2.1 / std::sqrt(static_cast<G4double>(photons)));
}

#include "DoseMap.h"
#include "SimulationTestSupport.h"
#include "VoxelGrid.h"

#include "G4Gamma.hh"
#include "G4Material.hh"
#include "G4ParticleGun.hh"
#include "G4SystemOfUnits.hh"

#include <algorithm>
#include <cmath>

// 661.66 keV gammas (caesium-137) on a 3" x 3" sodium iodide crystal, along
// its axis, through the kernel's electromagnetic physics and the program's
// scoring. The figures are those of any such crystal: about one gamma in
// eight crosses 7.6 cm of NaI without interacting (mu = 0.0745 cm2/g at
// 662 keV), about three in five deposit their full energy, and the Compton
// continuum of the rest ends at the edge, 477.3 keV.
namespace {

constexpr double gammaEnergy = 0.66166;  // MeV
constexpr double comptonEdge = gammaEnergy * (2 * gammaEnergy / 0.51099895) / (1 + 2 * gammaEnergy / 0.51099895);

class EndToEndTest : public SimulationTest
{
protected:
  void SetUp() override
  {
    SimulationTest::SetUp();
    runConfiguration.detectorMaterialType = Material::SodiumIodide;
    runConfiguration.detectorShape = ZTRShape::Tube;
    runConfiguration.detectorSize = G4ThreeVector(76.2, 76.2, 76.2);
    runConfiguration.emitterPosition = G4ThreeVector(0, 0, -100);
    runConfiguration.beamDirection = G4ThreeVector(0, 0, 1);
    runConfiguration.unitScale = UnitScale::keV;
    G4ParticleGun* gun = SimulationKernel::instance().gun();
    gun->SetParticleDefinition(G4Gamma::Definition());
    gun->SetParticleEnergy(gammaEnergy * MeV);
  }

  // The deposit of every event of the run, in MeV.
  static std::vector<double> depositsPerEvent(int events)
  {
    SimulationKernel::instance().beamOn(events);
    std::vector<double> deposits(events, 0.0);
    for (const EventData& event : runRecords.last().events) {
      for (const EventHit& hit : event.hits)
        deposits[event.eventID] += hit.energyDeposited;
    }
    return deposits;
  }
};

TEST_F(EndToEndTest, CaesiumSpectrumInSodiumIodide)
{
  const int events = 4000;
  const std::vector<double> deposits = depositsPerEvent(events);
  const RunRecord& record = runRecords.last();
  ASSERT_EQ(record.events.size(), events);

  int none = 0;
  int full = 0;
  std::vector<int> histogram(70, 0);  // 10 keV bins up to 700 keV
  for (double deposit : deposits) {
    EXPECT_LE(deposit, gammaEnergy + 1e-9);
    if (deposit == 0.0)
      ++none;
    else if (std::abs(deposit - gammaEnergy) < 1e-6)
      ++full;
    histogram[std::min(69, static_cast<int>(deposit * 100.0))] += 1;
  }
  const double noneFraction = none / double(events);
  const double fullFraction = full / double(events);

  EXPECT_NEAR(noneFraction, std::exp(-0.0745 * 3.667 * 7.62), 0.03);
  // Photopeak to total of such a crystal in a narrow beam: about 0.7.
  EXPECT_GT(fullFraction, 0.50);
  EXPECT_LT(fullFraction, 0.70);

  // The continuum is high up to the edge and drops past it.
  const int edgeBin = static_cast<int>(comptonEdge * 100.0);
  double below = 0.0;
  double above = 0.0;
  for (int bin = edgeBin - 8; bin < edgeBin - 1; ++bin)
    below += histogram[bin];
  for (int bin = edgeBin + 2; bin < edgeBin + 9; ++bin)
    above += histogram[bin];
  EXPECT_GT(below, 1.8 * above) << "below the edge " << below << ", above " << above;

  // Every track has its trajectory: the track numbers of an event run 1..n.
  for (const EventData& event : record.events) {
    std::vector<int> ids;
    for (const TrajectoryRecord& t : event.trajectories)
      ids.push_back(t.trackID);
    std::sort(ids.begin(), ids.end());
    ASSERT_FALSE(ids.empty());
    for (std::size_t i = 0; i < ids.size(); ++i)
      ASSERT_EQ(ids[i], static_cast<int>(i + 1)) << "event " << event.eventID;
    EXPECT_EQ(event.trajectories[0].pdgEncoding, 22);
    EXPECT_DOUBLE_EQ(event.trajectories[0].initialKineticEnergy, gammaEnergy);
  }
  // The detector's tally is the sum of its hits.
  double sum = 0.0;
  for (double deposit : deposits)
    sum += deposit;
  EXPECT_NEAR(record.voxels[0].edep, sum, 1e-9);
}

TEST_F(EndToEndTest, DoseGridHoldsTheWholeDepositInTheDetector)
{
  runConfiguration.gridSize = G4ThreeVector(6, 6, 6);
  runConfiguration.voxelSize = G4ThreeVector(15, 15, 15);
  runConfiguration.gridOrigin = G4ThreeVector(0, 0, 0);
  const std::vector<double> deposits = depositsPerEvent(500);
  double deposited = 0.0;
  for (double deposit : deposits)
    deposited += deposit;
  ASSERT_GT(deposited, 100 * gammaEnergy);

  const double nai = G4Material::GetMaterial("NAITl")->GetDensity();
  const double voxelKilograms = 15.0 * 15.0 * 15.0 / 1000.0 * (nai / (g / cm3)) / 1000.0;
  double joules = 0.0;
  for (const auto& [centre, dose] : doseMap.entries())
    joules += dose * voxelKilograms;
  EXPECT_NEAR(joules / 1.602176634e-13, deposited, 1e-9 * deposited);
  // Voxels outside the crystal stay out of the map.
  for (const auto& [centre, dose] : doseMap.entries()) {
    const VoxelRecord* voxel = nullptr;
    for (const VoxelRecord& record : runRecords.last().voxels) {
      if (record.centre == centre)
        voxel = &record;
    }
    ASSERT_NE(voxel, nullptr);
    EXPECT_TRUE(voxel->insideDetector);
  }
}

} // namespace

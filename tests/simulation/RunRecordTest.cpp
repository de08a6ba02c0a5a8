/*
 * Tests that a run record is found by the exact text of its identifier, appended when there is
 * none, and keyed by the kernel's current run number.
 */
#include "RunRecord.h"
#include "SimulationTestSupport.h"

namespace {

using RunRecordTest = SimulationTest;

TEST_F(RunRecordTest, FindsOrAppendsByExactIdentifier)
{
  RunRecord& first = findOrCreateRunRecord("1");
  ASSERT_EQ(runRecords.size(), 1);
  EXPECT_EQ(first.runID, "1");
  EXPECT_TRUE(first.events.isEmpty() && first.voxels.isEmpty() && first.materialReports.empty());
  EXPECT_EQ(first.minEdep + first.maxEdep + first.primaryEnergy + first.totalEdep, 0.0);
  // Written through the returned reference, so the lookup below shows that it finds this stored
  // record and not a copy.
  first.totalEdep = 3.0;

  EXPECT_EQ(findOrCreateRunRecord("1").totalEdep, 3.0);
  EXPECT_EQ(runRecords.size(), 1);
  findOrCreateRunRecord("01");  // another text, another run
  findOrCreateRunRecord("-1");
  ASSERT_EQ(runRecords.size(), 3);
  EXPECT_EQ(runRecords[1].runID, "01");
  EXPECT_EQ(runRecords[2].runID, "-1");
}

TEST_F(RunRecordTest, CurrentRunKeyIsTheKernelsRunNumber)
{
  SimulationKernel::instance().beamOn(1);
  const std::string key = currentRunKey();
  EXPECT_EQ(runRecords.last().runID, key);
  SimulationKernel::instance().beamOn(1);
  // Compared with the previous key, since the process-wide kernel may have counted runs of earlier
  // tests.
  EXPECT_EQ(std::stoi(currentRunKey()), std::stoi(key) + 1);
}

} // namespace

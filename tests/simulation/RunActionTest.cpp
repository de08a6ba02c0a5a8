/*
 * Checks what a run writes down about itself: its timestamps, the report on materials, the start
 * and end of its record, and the dose map. The timestamp and material tests call the run action's
 * static functions directly, while the others fire charged geantinos through the kernel and then
 * read the global run records. The time zone is process-wide state, so a scoped object changes it
 * and puts it back. The kernel and its view are shared too, so calls on the view are counted from
 * a starting value.
 */
#include "DoseMap.h"
#include "RunAction.h"
#include "SimulationTestSupport.h"

#include "G4ChargedGeantino.hh"
#include "G4Element.hh"
#include "G4Material.hh"
#include "G4NistManager.hh"
#include "G4ParticleGun.hh"
#include "G4SystemOfUnits.hh"

#include <QRegularExpression>

#include <cstdlib>
#include <ctime>

namespace {

using RunActionTest = SimulationTest;

// Sets the process's time zone while it lives.
class TimeZone
{
public:
  explicit TimeZone(const char* zone)
  {
    // The old value is copied into a string before setenv, which may invalidate the pointer that
    // getenv returned.
    const char* previous = std::getenv("TZ");
    m_hadZone = previous != nullptr;
    if (m_hadZone)
      m_previous = previous;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again, so that the local times formatted next use the new zone.
    tzset();
  }
  ~TimeZone()
  {
    // A variable that was not set before is removed rather than set to some text, since the two
    // can mean different zones.
    if (m_hadZone)
      setenv("TZ", m_previous.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  bool m_hadZone = false;
  std::string m_previous;
};

TEST_F(RunActionTest, TimestampCarriesMillisecondsAndTheUtcOffset)
{
  // Milliseconds take three digits, and the offset is a sign and four digits with no colon, as in
  // +0545.
  const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d{4}$"));
  {
    // Each zone lives in a block of its own, so the previous setting is back before the next zone
    // is set.
    const TimeZone zone("UTC0");
    const QString stamp = QString::fromStdString(RunAction::formatTimestamp());
    EXPECT_TRUE(form.match(stamp).hasMatch()) << stamp.toStdString();
    EXPECT_TRUE(stamp.endsWith(QStringLiteral("+0000")));
  }
  {
    // POSIX zones count west of Greenwich as positive.
    const TimeZone zone("XYZ3:30");
    EXPECT_TRUE(QString::fromStdString(RunAction::formatTimestamp()).endsWith(QStringLiteral("-0330")));
  }
  {
    const TimeZone zone("XYZ-5:45");
    EXPECT_TRUE(QString::fromStdString(RunAction::formatTimestamp()).endsWith(QStringLiteral("+0545")));
  }
}

TEST_F(RunActionTest, MaterialReportListsEveryMaterial)
{
  // The report is expected to cover the materials that exist, so both are built before it is asked
  // for.
  G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  G4NistManager::Instance()->FindOrBuildMaterial("G4_Pb");
  const std::map<std::string, std::string> reports = RunAction::materialReport();
  const G4Material* water = G4Material::GetMaterial("G4_WATER");
  std::ostringstream expected;
  // In the order of Geant4's state enumeration, as the state is used as the index: water is
  // liquid, 2.
  const char* const states[] = {"Unknown", "Solid", "Liquid", "Gas"};
  // Built with a stream's default six significant digits, so the comparison also fixes the number
  // format of the report.
  expected << "Density: 1 g/cm³, Radiation Length: " << water->GetRadlen()
           << " mm, Nuclear Int. Length: " << water->GetNuclearInterLength() << " mm, State: "
           << states[water->GetState()] << ", Temperature: " << water->GetTemperature()
           << " K, Pressure: 1 atm, Composition: H (" << water->GetFractionVector()[0] * 100 << "%), O ("
           << water->GetFractionVector()[1] * 100 << "%)";
  EXPECT_EQ(reports.at("G4_WATER"), expected.str());
  const std::string& lead = reports.at("G4_Pb");
  EXPECT_NE(lead.find("Density: 11.35 g/cm³, "), std::string::npos) << lead;
  // The last 17 characters are exactly the length of the expected text, so nothing, such as a
  // percentage, may follow the element's name.
  EXPECT_EQ(lead.substr(lead.size() - 17), ", Composition: Pb") << lead;  // one element: no share
}

TEST_F(RunActionTest, RunStartsAndEndsItsRecord)
{
  FakeRunView& view = SimulationKernel::instance().view;
  // The view outlives single tests, so only the increase in this count says what this run did.
  const int loaded = view.loadCount;
  G4ParticleGun* gun = SimulationKernel::instance().gun();
  gun->SetParticleDefinition(G4ChargedGeantino::Definition());
  gun->SetParticleEnergy(1.0 * MeV);

  // The start and end lines are printed while the beam is on, so capture has to begin before it.
  testing::internal::CaptureStdout();
  SimulationKernel::instance().beamOn(1);
  const std::string out = testing::internal::GetCapturedStdout();

  ASSERT_EQ(runRecords.size(), 1);
  const RunRecord& record = runRecords[0];
  EXPECT_EQ(record.runID, currentRunKey());
  const std::string started = "Run " + record.runID + " started at: " + record.startTime + "\n";
  const std::string ended = "Run " + record.runID + " ended at: " + record.endTime + "\n";
  EXPECT_NE(out.find(started), std::string::npos) << out;
  EXPECT_NE(out.find(ended), std::string::npos) << out;
  // Compared as text, which follows time order because the fields have fixed widths and run from
  // year to millisecond, as long as the UTC offset stays the same.
  EXPECT_LE(record.startTime, record.endTime);

  // Searching backwards from position 0 can only match at the very start, so this is a test of the
  // report's opening lines.
  EXPECT_EQ(record.geometryReport.rfind("World Volume: WorldPhysical, Material: Vacuum, Size: 36000 cm³\n"
                                        "Geometry Details:\n",
                                        0),
            0u)
    << record.geometryReport;
  EXPECT_NE(record.geometryReport.find("- Volume: Detector, Material: G4_Pb, Copy Number: "), std::string::npos);
  EXPECT_NE(record.geometryReport.find(", Size: 2 cm³\n"), std::string::npos);
  EXPECT_EQ(record.materialReports.count("G4_Pb"), 1u);
  // Without a grid the detector is scored as a single voxel.
  ASSERT_EQ(record.voxels.size(), 1);
  EXPECT_EQ(view.loadCount, loaded + 1);
  EXPECT_EQ(view.loadedEvents.size(), 1);
}

TEST_F(RunActionTest, GridWithoutDepositsLeavesTheDoseMapEmpty)
{
  runConfiguration.gridSize = G4ThreeVector(4, 4, 4);
  runConfiguration.emitterPosition = G4ThreeVector(100, 100, -50);  // misses the grid
  G4ParticleGun* gun = SimulationKernel::instance().gun();
  gun->SetParticleDefinition(G4ChargedGeantino::Definition());
  SimulationKernel::instance().beamOn(2);
  // The record lists all 4 x 4 x 4 voxels even when none was hit, whereas the dose map holds no
  // entry for a voxel without a deposit.
  EXPECT_EQ(runRecords[0].voxels.size(), 64);
  EXPECT_TRUE(doseMap.isEmpty());
}

} // namespace

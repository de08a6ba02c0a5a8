/*
 * Runs a RunWorker from start() to its finished signal and checks the command lines it sends, the
 * errors it reports and the shared run flag and cursor it sets. A test first fills the global
 * runConfiguration, from which the worker makes its lines. RecordingWorker then stands between the
 * worker and the interpreter: it notes each line and answers with success, a refusal or an
 * exception, or forwards the line to the kernel. Outcome collects the signals in order, and run()
 * turns the event loop until the flag drops. The last two tests forward to the real kernel and
 * look at the records it leaves.
 */
#include "RunWorker.h"
#include "SimulationTestSupport.h"

#include "G4SystemOfUnits.hh"
#include "G4UIcommandStatus.hh"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSignalSpy>

#include <stdexcept>

namespace {

// Records the command lines; refuses, throws on or forwards them as a test asks.
class RecordingWorker : public RunWorker
{
public:
  QStringList commands;
  QString refused;  // lines starting with this are refused
  // The status given back for a refused line. The default is one that the worker puts into words
  // in its error message.
  int refusal = fParameterOutOfCandidates;
  QString throwing;  // lines starting with this throw
  bool forward = false;  // to the kernel's interpreter
  bool viewer = true;     // whether the 3-D view has opened its viewer

protected:
  bool viewerIsOpen() const override { return viewer; }
  int applyCommand(const QString& command) override
  {
    // Noted before the answer is chosen, so a line that is refused or throws is still the last
    // entry of the list.
    commands << command;
    // Every string starts with the empty string, so without the isEmpty checks an unset field
    // would throw on, or refuse, every line.
    if (!throwing.isEmpty() && command.startsWith(throwing))
      throw std::runtime_error("the interpreter broke");
    if (!refused.isEmpty() && command.startsWith(refused))
      return refusal;
    return forward ? RunWorker::applyCommand(command) : fCommandSucceeded;
  }
  // A refusal made here has no reason behind it; the interpreter's is read
  // only for lines it ran.
  QString failureDescription() const override { return forward ? RunWorker::failureDescription() : QString(); }
  // Only a run that reaches the kernel has it prepared.
  void prepareKernel() override
  {
    if (forward)
      RunWorker::prepareKernel();
  }
};

// What the page sees of one run: the sequence in order, and the state when
// the run was reported finished.
struct Outcome
{
  // Connects at construction, so an Outcome must be made before the worker runs. The handlers hold
  // this, which is why the object must stay where it was built.
  explicit Outcome(RunWorker& worker)
  {
    QObject::connect(&worker, &RunWorker::error, &context, [this](const QString& msg) {
      sequence << QStringLiteral("error");
      errors << msg;
    });
    QObject::connect(&worker, &RunWorker::finished, &context, [this] {
      sequence << QStringLiteral("finished");
      // Sampled inside the handler: looking at the flag after the run could not tell whether it
      // was cleared before or after the signal.
      inProgressAtFinish = runInProgress;
    });
  }
  // The receiver of both connections. They end with it, so a worker that outlives its Outcome no
  // longer calls into it.
  QObject context;
  QStringList sequence;
  QStringList errors;
  // Starts as true, so a run that never reports its end fails the tests that expect false.
  bool inProgressAtFinish = true;
};

class RunWorkerTest : public SimulationTest
{
protected:
  // Starts the worker as the page does and lets the event loop run it.
  void run(RunWorker& worker)
  {
    // start() returns with the run still pending: the flag and the cursor are set at once, while
    // the commands go out from the event loop.
    worker.start();
    EXPECT_TRUE(runInProgress);
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    // Limited to five turns, so a run that is never picked up fails the check below instead of
    // looping for ever.
    for (int i = 0; i < 5 && runInProgress; ++i)
      QCoreApplication::processEvents();
    EXPECT_FALSE(runInProgress);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
};

TEST_F(RunWorkerTest, SendsTheRunAsTheseCommandLines)
{
  // This direction has length 2 and the expected line carries 0 0 2: the vector is sent as
  // configured, without being normalised.
  runConfiguration.beamDirection = G4ThreeVector(0, 0, 2);
  runConfiguration.emitterPosition = G4ThreeVector(1.5, -2, -50);
  runConfiguration.eventCount = 1000;
  RecordingWorker worker;
  Outcome outcome(worker);
  QSignalSpy updates(&worker, &RunWorker::hasUpdates);
  run(worker);

  const QStringList expected = {
    "/vis/sceneHandler/select scene-handler-0",
    "/vis/viewer/list",
    "/vis/viewer/select viewer-0",
    "/vis/viewer/zoom 1.2",
    "/vis/set/lineWidth 1",
    "/vis/scene/endOfEventAction accumulate -1",
    "/vis/viewer/set/style wireframe",
    "/vis/viewer/set/background 0 0 0",
    "/vis/viewer/set/viewpointThetaPhi 60 45",
    "/tracking/storeTrajectory 1",
    "/vis/trajectory/store true",
    "/gun/particle e-",
    "/gun/energy 10 MeV",
    "/gun/direction 0 0 2 mm",
    "/gun/position 1.5 -2 -50 mm",
    "/gun/polarization 1 0 0",
    "/run/beamOn 1000",
    "/vis/viewer/refresh",
    "/vis/viewer/flush",
    "/vis/viewer/flush",
    "/vis/viewer/refresh",
  };
  // Compares the order too. The particle, energy, direction and position lines have to come before
  // /run/beamOn, or the run would start with the gun's earlier settings.
  EXPECT_EQ(worker.commands, expected);
  EXPECT_EQ(outcome.sequence, QStringList{"finished"});
  EXPECT_FALSE(outcome.inProgressAtFinish);
  EXPECT_FALSE(worker.failed());
  EXPECT_EQ(updates.count(), 1);  // no step was made

  // Before the page has opened its viewer, the commands that need one are
  // not sent: they could only fail.
  RecordingWorker early;
  early.viewer = false;
  run(early);
  QStringList withoutViewer = expected;
  // removeOne takes out one match and returns false when there is none, so a line misspelt here
  // fails by itself. The refresh and flush lines are not in this list: they are still expected
  // without a viewer.
  for (const char* command : {"/vis/sceneHandler/select scene-handler-0", "/vis/viewer/list",
                              "/vis/viewer/select viewer-0", "/vis/viewer/zoom 1.2", "/vis/viewer/set/style wireframe",
                              "/vis/viewer/set/background 0 0 0", "/vis/viewer/set/viewpointThetaPhi 60 45"})
    EXPECT_TRUE(withoutViewer.removeOne(QString::fromLatin1(command))) << command;
  EXPECT_EQ(early.commands, withoutViewer);
}

// One configuration and the gun lines it must give. Text and charge count for UserDefined alone:
// the Gamma row's charge 5 and the Uranium238 row's text "ion 1 1" leave no trace in the expected
// lines.
struct ParticleCase
{
  Particle::Type type;
  const char* text;
  int charge;
  QStringList expected;  // empty: refused
};

TEST_F(RunWorkerTest, ParticleLinesForEveryKindOfParticle)
{
  // A charge of -1 means that none is given, so "ion 6 12" stays as it is, while 0 is a real
  // charge and gives "/gun/ion 6 12 0". For "proton" the charge 6 is dropped. Outer spaces are
  // trimmed and inner ones collapse: "ion  26   56 -1" becomes "/gun/ion 26 56 -1", where the
  // charge in the text wins over the field's 3.
  const ParticleCase cases[] = {
    {Particle::Electron, "", -1, {"/gun/particle e-"}},
    {Particle::Gamma, "", 5, {"/gun/particle gamma"}},
    {Particle::Carbon12, "", -1, {"/gun/particle ion", "/gun/ion 6 12"}},
    {Particle::Uranium238, "ion 1 1", 3, {"/gun/particle ion", "/gun/ion 92 238"}},
    {Particle::UserDefined, "proton", 6, {"/gun/particle proton"}},
    {Particle::UserDefined, " alpha ", -1, {"/gun/particle alpha"}},
    {Particle::UserDefined, "ion 6 12", 6, {"/gun/particle ion", "/gun/ion 6 12 6"}},
    {Particle::UserDefined, "ion 6 12", 0, {"/gun/particle ion", "/gun/ion 6 12 0"}},
    {Particle::UserDefined, "ion 6 12", -1, {"/gun/particle ion", "/gun/ion 6 12"}},
    // The text holds the charge already: it must not be sent twice, where
    // the second would be read as an excitation energy.
    {Particle::UserDefined, "ion 6 12 5", 5, {"/gun/particle ion", "/gun/ion 6 12 5"}},
    {Particle::UserDefined, "ion  26   56 -1", 3, {"/gun/particle ion", "/gun/ion 26 56 -1"}},
    {Particle::UserDefined, "", -1, {}},
    {Particle::UserDefined, "ion", -1, {}},
    {Particle::UserDefined, "ion 6", -1, {}},
    {Particle::UserDefined, "ion six 12", -1, {}},
    {Particle::UserDefined, "ion 6 12 5 7", -1, {}},
    {Particle::UserDefined, "ion 6.5 12", -1, {}},
    {Particle::UserDefined, "Ion 6 12", -1, {}},
    {Particle::UserDefined, "unobtainium", -1, {}},
    {Particle::UserDefined, "proton\n/run/beamOn 5", -1, {}},
    {Particle::UserDefined, "e- 5", -1, {}},
  };
  for (const ParticleCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 '%2' %3").arg(c.type).arg(QString::fromUtf8(c.text)).arg(c.charge).toStdString());
    runConfiguration.particleType = c.type;
    runConfiguration.particleSpecialType = QString::fromUtf8(c.text);
    runConfiguration.particleSpecialCharge = c.charge;
    // An empty list stands for a refusal, because particleCommands() throws for such a text
    // instead of returning no lines.
    if (c.expected.isEmpty())
      EXPECT_THROW(RunWorker::particleCommands(), std::invalid_argument);
    else
      EXPECT_EQ(RunWorker::particleCommands(), c.expected);
  }
}

TEST_F(RunWorkerTest, EnergyLinesForEveryUnit)
{
  struct Case
  {
    UnitScale::Type unit;
    double energy;
    const char* expected;
  };
  // Numbers keep six significant digits, so 1234567 GeV is sent as 1.23457e+06. Joules are
  // converted to eV: 1.602176634e-19 J is 1 eV, and 1.602176634e-10 J is 1e9 eV, written out in
  // full and not with an exponent.
  const Case cases[] = {
    {UnitScale::keV, 2.5, "/gun/energy 2.5 keV"},
    {UnitScale::MeV, 10.0, "/gun/energy 10 MeV"},
    {UnitScale::eV, 0.1, "/gun/energy 0.1 eV"},
    {UnitScale::GeV, 1234567.0, "/gun/energy 1.23457e+06 GeV"},
    {UnitScale::TeV, 1.0, "/gun/energy 1 TeV"},
    {UnitScale::PeV, 3.0, "/gun/energy 3 PeV"},
    {UnitScale::Joule, 1.602176634e-19, "/gun/energy 1 eV"},
    {UnitScale::Joule, 1.602176634e-10, "/gun/energy 1000000000 eV"},
  };
  for (const Case& c : cases) {
    runConfiguration.unitScale = c.unit;
    runConfiguration.gunEnergy = c.energy;
    EXPECT_EQ(RunWorker::energyCommand(), QString::fromUtf8(c.expected));
  }
}

TEST_F(RunWorkerTest, ARefusedGunOrRunCommandEndsTheRunOnceWithAnError)
{
  // The field refused is the prefix the worker turns down; line is the whole command that meets
  // it, which the message must quote. The Iron56 row passes "/gun/particle ion" and stops at the
  // second of its two particle lines.
  struct Case
  {
    Particle::Type particle;
    const char* refused;
    const char* line;
  };
  const Case cases[] = {
    {Particle::Proton, "/gun/particle", "/gun/particle proton"},
    {Particle::Iron56, "/gun/ion", "/gun/ion 26 56"},
    {Particle::Proton, "/gun/energy", "/gun/energy 10 MeV"},
    {Particle::Proton, "/run/beamOn", "/run/beamOn 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    runConfiguration.particleType = c.particle;
    RecordingWorker worker;
    worker.refused = QString::fromUtf8(c.refused);
    Outcome outcome(worker);
    run(worker);
    EXPECT_EQ(outcome.sequence, (QStringList{"error", "finished"}));
    // An ASSERT, because the next line reads errors[0] and must not run on an empty list.
    ASSERT_EQ(outcome.errors.size(), 1);
    EXPECT_EQ(outcome.errors[0], QStringLiteral("⚠️ RunWorker Exception: The command \"%1\" was refused "
                                                "(parameter not one of its candidates).")
                                   .arg(QString::fromUtf8(c.line)));
    EXPECT_FALSE(outcome.inProgressAtFinish);
    EXPECT_TRUE(worker.failed());
    EXPECT_EQ(worker.commands.last(), QString::fromUtf8(c.line));  // nothing after it
  }
}

TEST_F(RunWorkerTest, ACommandThatFailsWhileRunningIsReportedAsFailed)
{
  RecordingWorker worker;
  worker.refused = QStringLiteral("/run/beamOn");
  worker.refusal = 1;  // what the interpreter answers when a command throws
  Outcome outcome(worker);
  run(worker);
  ASSERT_EQ(outcome.errors.size(), 1);
  // Without forwarding, failureDescription() is empty, so the message ends at "failed." with no
  // colon and reason behind it.
  EXPECT_EQ(outcome.errors[0], QStringLiteral("⚠️ RunWorker Exception: The command \"/run/beamOn 1000\" failed."));
}

TEST_F(RunWorkerTest, RefusedVisualisationCommandsDoNotEndTheRun)
{
  RecordingWorker worker;
  // This prefix meets the lines before and after /run/beamOn alike. That the final refresh was
  // still sent shows the worker went through its whole sequence.
  worker.refused = QStringLiteral("/vis/");
  worker.refusal = fCommandNotFound;
  Outcome outcome(worker);
  run(worker);
  EXPECT_EQ(outcome.sequence, QStringList{"finished"});
  EXPECT_TRUE(worker.commands.contains(QStringLiteral("/run/beamOn 1000")));
  EXPECT_EQ(worker.commands.last(), QStringLiteral("/vis/viewer/refresh"));
}

TEST_F(RunWorkerTest, AParticleTextThatIsNoParticleNeverBecomesACommand)
{
  runConfiguration.particleType = Particle::UserDefined;
  // Begins with a real particle name, so a check of the first word alone would let the rest
  // through into a command line.
  runConfiguration.particleSpecialType = QStringLiteral("proton /control/shell rm");
  RecordingWorker worker;
  Outcome outcome(worker);
  run(worker);
  EXPECT_EQ(outcome.sequence, (QStringList{"error", "finished"}));
  EXPECT_TRUE(outcome.errors[0].startsWith(QStringLiteral("⚠️ RunWorker Exception: The particle \"proton /control/shell rm\"")));
  // Visualisation lines may have gone out by then, but no gun or run line: the text is checked
  // before the first of them is sent.
  for (const QString& command : worker.commands)
    EXPECT_FALSE(command.startsWith(QStringLiteral("/gun/")) || command.startsWith(QStringLiteral("/run/"))) << command.toStdString();
}

TEST_F(RunWorkerTest, AnExceptionIsReportedBeforeTheEnd)
{
  RecordingWorker worker;
  // This line comes after the particle and energy lines and before /run/beamOn, so the exception
  // strikes in the middle of the sequence.
  worker.throwing = QStringLiteral("/gun/position");
  Outcome outcome(worker);
  run(worker);
  EXPECT_EQ(outcome.sequence, (QStringList{"error", "finished"}));
  EXPECT_EQ(outcome.errors[0], QStringLiteral("⚠️ RunWorker Exception: the interpreter broke"));
  EXPECT_FALSE(outcome.inProgressAtFinish);
}

TEST_F(RunWorkerTest, ASecondStartWhileRunningChangesNothing)
{
  RecordingWorker worker;
  Outcome outcome(worker);
  // Both calls come before the event loop turns, so the second one meets a run that is still
  // pending. It must neither queue another run nor set another cursor: override cursors stack, and
  // a leftover one would show in the last check.
  worker.start();
  worker.start();
  RecordingWorker other;
  other.start();  // the flag is process-wide
  // Takes all five turns without watching the flag, so that a second run queued by mistake would
  // have time to show up.
  for (int i = 0; i < 5; ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(worker.commands.count(QStringLiteral("/run/beamOn 1000")), 1);
  EXPECT_TRUE(other.commands.isEmpty());
  EXPECT_EQ(outcome.sequence, QStringList{"finished"});
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(RunWorkerTest, RunsThroughTheKernelAndForwardsEveryStep)
{
  runConfiguration.particleType = Particle::UserDefined;
  // This particle loses energy through the test's own TestLoss, a fixed amount per millimetre, so
  // the deposits below can be given as exact numbers.
  runConfiguration.particleSpecialType = QStringLiteral("chargedgeantino");
  runConfiguration.gunEnergy = 500.0;
  runConfiguration.unitScale = UnitScale::keV;
  runConfiguration.eventCount = 2;
  RecordingWorker worker;
  worker.forward = true;
  Outcome outcome(worker);
  QSignalSpy updates(&worker, &RunWorker::hasUpdates);
  run(worker);
  EXPECT_EQ(outcome.sequence, QStringList{"finished"});
  ASSERT_EQ(runRecords.size(), 1);
  ASSERT_EQ(runRecords[0].events.size(), 2);
  EXPECT_EQ(runRecords[0].events[0].hits.size(), 3);
  // The record keeps energies in the configured unit: 500 here is keV, not 0.5 MeV. The 8.0 below
  // is in keV too, 4 for each of the two equal events.
  EXPECT_DOUBLE_EQ(runRecords[0].primaryEnergy, 500.0);
  EXPECT_NEAR(runRecords[0].totalEdep, 8.0, 1e-9);  // keV; the step leaving the detector is not tallied
  // Three hits in each of two events make six tallied steps, and the signal before the run makes
  // seven.
  EXPECT_GT(updates.count(), 6);  // one before the run, then one per tallied step
  EXPECT_EQ(runRecords[0].events[0].trajectories.size(), 1);
  EXPECT_GT(runRecords[0].events[0].trajectories[0].points.size(), 3);
}

TEST_F(RunWorkerTest, AGeometryThatCannotBeBuiltEndsTheRunWithItsReason)
{
  runConfiguration.particleType = Particle::UserDefined;
  runConfiguration.particleSpecialType = QStringLiteral("chargedgeantino");
  runConfiguration.eventCount = 2;
  runConfiguration.detectorShape = ZTRShape::Sphere;
  // The kernel builds the geometry at the start of a run, so this angle is refused at /run/beamOn
  // and not when it is set.
  runConfiguration.detectorShapePolarAngle = 180.0;
  {
    RecordingWorker worker;
    worker.forward = true;
    Outcome outcome(worker);
    run(worker);
    EXPECT_EQ(outcome.sequence, (QStringList{"error", "finished"}));
    EXPECT_TRUE(outcome.errors[0].startsWith(
      QStringLiteral("⚠️ RunWorker Exception: The command \"/run/beamOn 2\" failed: The detector solid (Sphere) "
                     "could not be built: ")))
      << outcome.errors[0].toStdString();
    EXPECT_TRUE(runRecords.isEmpty());
  }
  // Sizes that no box can have, wherever they reach the kernel: each run
  // ends with the kernel's reason, never a bare "failed".
  runConfiguration.detectorShape = ZTRShape::Box;
  // The set function changes the global runConfiguration. The loop restores it from good before
  // each call, so no case inherits the sizes of the one before it.
  struct Case
  {
    const char* name;
    std::function<void()> set;
    const char* reason;
  };
  const RunConfiguration good = runConfiguration;
  // The extreme sizes are positive, finite numbers, so a test for zero or infinity would not catch
  // them: 1e-320 is below the smallest normal double, and 1e308 is just under the largest, about
  // 1.8e308.
  const Case cases[] = {
    {"tiny world", [] { runConfiguration.worldSize = G4ThreeVector(1e-320, 1.0, 1.0); }, "half-length"},
    {"huge world", [] { runConfiguration.worldSize = G4ThreeVector(1e308, 1.0, 1.0); }, "half-length"},
    {"tiny voxel", [] {
       runConfiguration.gridSize = G4ThreeVector(4, 4, 4);
       runConfiguration.voxelSize = G4ThreeVector(1e-320, 1.0, 1.0);
     }, "half-length"},
    // A container too large for any box lies beyond the world first.
    {"huge voxel container", [] {
       // Four voxels of 1e308 would need 4e308, which is more than a double can hold.
       runConfiguration.gridSize = G4ThreeVector(4, 4, 4);
       runConfiguration.voxelSize = G4ThreeVector(1e308, 1.0, 1.0);
     }, "reaches beyond the world"},
  };
  for (const Case& c : cases) {
    runConfiguration = good;
    c.set();
    // Has the kernel build its geometry anew at the next run, with the sizes just set.
    SimulationKernel::instance().reloadGeometry();
    RecordingWorker worker;
    worker.forward = true;
    Outcome outcome(worker);
    run(worker);
    EXPECT_EQ(outcome.sequence, (QStringList{"error", "finished"})) << c.name;
    ASSERT_EQ(outcome.errors.size(), 1) << c.name;
    EXPECT_TRUE(outcome.errors[0].contains(QLatin1String(c.reason))) << c.name << ": " << outcome.errors[0].toStdString();
  }

  // The kernel is left ready: the next run goes through.
  runConfiguration = good;
  SimulationKernel::instance().reloadGeometry();
  RecordingWorker worker;
  worker.forward = true;
  Outcome outcome(worker);
  run(worker);
  EXPECT_EQ(outcome.sequence, QStringList{"finished"});
  // Index 0 is this run, since the failed ones left no record in front of it.
  EXPECT_EQ(runRecords[0].events.size(), 2);
}

} // namespace

#include "TerminalTestKernel.h"
#include "TerminalTestSession.h"

#include "DetectorConstruction.h"

#include "G4RunManager.hh"
#include "G4StateManager.hh"
#include "G4UIcommandStatus.hh"
#include "G4UImanager.hh"
#include "G4ios.hh"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Geant4QtSessionTest, KernelOutputAndErrorsArriveAsSignals)
{
  Geant4QtSession* session = terminalTestSession();
  EXPECT_EQ(G4UImanager::GetUIpointer()->GetSession(), session);
  QSignalSpy out(session, &Geant4QtSession::outputReceived);
  QSignalSpy err(session, &Geant4QtSession::errorReceived);

  // One flush with several lines is one emission, line ends kept.
  G4cout << "first line\nsecond line \u00e9" << G4endl;
  ASSERT_EQ(out.count(), 1);
  EXPECT_EQ(out.at(0).at(0).toString(), QString::fromUtf8("first line\nsecond line \u00e9\n"));

  G4cerr << "broken" << G4endl;
  ASSERT_EQ(err.count(), 1);
  EXPECT_EQ(err.at(0).at(0).toString(), QStringLiteral("broken\n"));
}

TEST(Geant4QtSessionTest, AppliesLinesAsTheyComeWhenNotPaused)
{
  Geant4QtSession* session = terminalTestSession();
  ASSERT_FALSE(session->isPaused());
  EXPECT_EQ(session->processUserInput(QStringLiteral("/control/verbose 0")), 0);
  // No word is special outside a pause: these reach the interpreter and fail.
  EXPECT_EQ(session->processUserInput(QStringLiteral("continue")), fCommandNotFound);
  EXPECT_NE(session->processUserInput(QStringLiteral("/control/verbose many")), 0);
}

TEST(Geant4QtSessionTest, PauseRunsUntilContinueAndNestedPausesEndInnermostFirst)
{
  Geant4QtSession* session = terminalTestSession();
  QSignalSpy out(session, &Geant4QtSession::outputReceived);
  QStringList log;
  int statusDuringPause = -1;

  // Everything below runs inside the pause loops, driven by timers.
  QTimer::singleShot(0, [&] {
    log << QStringLiteral("outer depth %1").arg(session->pauseDepth());
    // Not an answer: applied as a command, the pause goes on.
    statusDuringPause = session->processUserInput(QStringLiteral("continue now"));
    // A second pause from inside the first one has its own loop.
    QTimer::singleShot(0, [&] {
      log << QStringLiteral("inner depth %1").arg(session->pauseDepth());
      EXPECT_EQ(session->processUserInput(QStringLiteral(" cont ")), fCommandNotFound);  // not trimmed
      EXPECT_EQ(session->processUserInput(QStringLiteral("CoNt")), 0);
    });
    G4StateManager::GetStateManager()->Pause("inner");
    log << QStringLiteral("back in outer, depth %1").arg(session->pauseDepth());
    EXPECT_EQ(session->processUserInput(QStringLiteral("CONTINUE")), 0);
  });
  G4StateManager::GetStateManager()->Pause("outer");

  EXPECT_FALSE(session->isPaused());
  EXPECT_EQ(statusDuringPause, fCommandNotFound);
  EXPECT_EQ(log, QStringList({QStringLiteral("outer depth 1"), QStringLiteral("inner depth 2"),
                              QStringLiteral("back in outer, depth 1")}));
  // The prompts are shown as ordinary output, each with the way on.
  QStringList texts;
  for (const QList<QVariant>& call : out) texts << call.at(0).toString();
  EXPECT_TRUE(texts.contains(QStringLiteral("outer\n") + Geant4QtSession::pauseHint()));
  EXPECT_TRUE(texts.contains(QStringLiteral("inner\n") + Geant4QtSession::pauseHint()));
}

// The first geometry of a program is built before any viewer exists: building
// it, and running on it, must leave the terminal without an error line.
TEST(Geant4QtSessionTest, AGeometryBuiltWithoutAViewerWritesNoError)
{
  G4RunManager* kernel = terminalTestKernel();
  Geant4QtSession* session = terminalTestSession();
  QSignalSpy err(session, &Geant4QtSession::errorReceived);
  kernel->SetUserInitialization(new DetectorConstruction);
  kernel->ReinitializeGeometry(false, true);
  ASSERT_EQ(session->processUserInput(QStringLiteral("/run/beamOn 1")), 0);
  EXPECT_EQ(err.count(), 0) << (err.isEmpty() ? std::string() : err.first().first().toString().toStdString());
}

#include "Screenshots.h"
#include "TerminalInput.h"
#include "TerminalTestKernel.h"
#include "TerminalTestSession.h"
#include "TerminalWidget.h"
#include "ThemeManager.h"

#include "RunRecord.h"

#include "G4UImanager.hh"
#include "G4ios.hh"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
class TerminalWidgetTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    terminalTestKernel();
    session = terminalTestSession();
    // The page around the panel: the main widget's palette, which every
    // page inherits, paints it in the theme's background colour.
    host = std::make_unique<QWidget>();
    QPalette palette = host->palette();
    palette.setBrush(QPalette::Window, ThemeManager::instance()->primary());
    host->setPalette(palette);
    auto* layout = new QVBoxLayout(host.get());
    panel = new TerminalWidget(host.get());
    layout->addWidget(panel);
    input = panel->terminalInput;
    input->setSession(session);
    host->resize(1000, 420);
    host->show();
    // As for a person: the window is up before anything is typed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    QCoreApplication::processEvents();
    input->setFocus();
  }

  void submit(const QString& text)
  {
    QTest::keyClicks(input, text);
    QTest::keyClick(input, Qt::Key_Return);
  }

  // Answers each kernel pause, in turn, with the next group of lines; the
  // groups run inside the pause loops.
  void answerPauses(const QList<std::function<void()>>& answers)
  {
    auto* timer = new QTimer(panel);
    auto next = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, next, answers] {
      if (!session->isPaused() || *next >= answers.size()) return;
      timer->stop();
      answers.at((*next)++)();
      if (*next < answers.size()) timer->start(5);
    });
    timer->start(5);
  }

  // The panel with its completion list drawn where it stands on screen.
  void saveWithPopup(const QString& name)
  {
    QAbstractItemView* popup = input->commandCompleter()->popup();
    QPixmap picture = panel->grab();
    const QPoint at = panel->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0)));
    QPixmap canvas(picture.width(), qMax(picture.height(), at.y() + popup->height()));
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, picture);
    painter.drawPixmap(at, popup->grab());
    painter.end();
    EXPECT_TRUE(canvas.save(screenshotPath(name)));
  }

  Geant4QtSession* session = nullptr;
  std::unique_ptr<QWidget> host;
  TerminalWidget* panel = nullptr;
  TerminalInput* input = nullptr;
};
} // namespace

TEST_F(TerminalWidgetTest, PauseAtEndOfEventIsAnsweredFromTheTerminal)
{
  submit(QStringLiteral("/run/breakAtEndOfEvent true"));
  bool stillPausedAfterBlank = false;
  answerPauses({
    [&] {
      input->flushPendingOutput();
      EXPECT_TRUE(input->toPlainText().contains(QStringLiteral("\nEndOfEvent\n") + Geant4QtSession::pauseHint()));
      EXPECT_TRUE(Geant4QtSession::pauseHint().contains(QStringLiteral("type continue")));
      QTest::keyClick(input, Qt::Key_Return);  // a blank line is not an answer
      stillPausedAfterBlank = session->isPaused();
      submit(QStringLiteral("/control/verbose 0"));  // applied during the pause
      QTest::keyClicks(input, QStringLiteral("cont"));
      EXPECT_TRUE(saveScreenshot(panel, QStringLiteral("terminal_pause_prompt.png")));
      QTest::keyClick(input, Qt::Key_Return);
    },
    [&] { submit(QStringLiteral("Continue")); },
  });
  submit(QStringLiteral("/run/beamOn 2"));
  submit(QStringLiteral("/run/breakAtEndOfEvent false"));

  EXPECT_TRUE(stillPausedAfterBlank);
  EXPECT_FALSE(session->isPaused());
  ASSERT_FALSE(runRecords.isEmpty());
  EXPECT_EQ(runRecords.last().events.size(), 2);

  QStringList commands;
  for (const TerminalHistoryEntry& entry : input->commandHistory()) commands << entry.command;
  EXPECT_EQ(commands, QStringList({"/run/breakAtEndOfEvent true", "/run/beamOn 2", "/control/verbose 0", "cont",
                                   "Continue", "/run/breakAtEndOfEvent false"}));
  // The pause answers stay in the history but are not macro commands.
  EXPECT_EQ(panel->macroText(), QStringLiteral("/run/breakAtEndOfEvent true\n/run/beamOn 2\n/control/verbose 0\n"
                                               "/run/breakAtEndOfEvent false\n"));
}

TEST_F(TerminalWidgetTest, SavedMacroReplaysTheRunInAFreshKernel)
{
  submit(QStringLiteral("/random/setSeeds 4711 815"));
  submit(QStringLiteral("/gun/particle e-"));
  submit(QStringLiteral("/gun/energy 4 MeV"));
  submit(QStringLiteral("/no/such/command 1"));
  submit(QStringLiteral("/run/beamOn 3"));
  const RunCounts here = lastRunCounts();
  ASSERT_EQ(here.events, 3);
  ASSERT_GT(here.hits, 0);

  const QString macro = panel->macroText();
  EXPECT_TRUE(macro.contains(QStringLiteral("\n# /no/such/command 1   # [FAILED]\n")));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("commands.mac"));
  ASSERT_EQ(TerminalWidget::writeTextFile(path, macro), QString());

  QProcess replay;
  replay.start(QStringLiteral(TERMINAL_MACRO_REPLAY), {path});
  ASSERT_TRUE(replay.waitForFinished(300000));
  EXPECT_EQ(replay.exitCode(), 0) << replay.readAllStandardError().toStdString();
  // The run's own start and end lines come before the counts.
  const QStringList printed = QString::fromUtf8(replay.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
  EXPECT_EQ(printed.last(),
            QStringLiteral("events %1 hits %2").arg(here.events).arg(here.hits));
}

TEST_F(TerminalWidgetTest, LogAndMacroFiles)
{
  EXPECT_EQ(panel->macroText(), QString());  // empty history: empty macro
  // Typed text that no key produces on a plain keyboard goes in as text.
  input->insertPlainText(QStringLiteral("/control/echo \u00e9t\u00e9 10 MeV"));
  QTest::keyClick(input, Qt::Key_Return);
  submit(QStringLiteral("/no/such/command"));
  QTest::keyClicks(input, QStringLiteral("unsent"));

  QTemporaryDir dir;
  const QString logPath = dir.filePath(QStringLiteral("log.txt"));
  ASSERT_EQ(TerminalWidget::writeTextFile(logPath, panel->logText()), QString());
  QFile log(logPath);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString written = QString::fromUtf8(log.readAll());
  // The transcript as shown, in UTF-8, command line included, nothing added.
  EXPECT_EQ(written, input->toPlainText());
  EXPECT_TRUE(written.startsWith(QString::fromUtf8("> /control/echo \u00e9t\u00e9 10 MeV\n\u00e9t\u00e9 10 MeV\n")));
  EXPECT_TRUE(written.endsWith(QStringLiteral("> unsent")));
  EXPECT_EQ(panel->macroText(),
            QString::fromUtf8("/control/echo \u00e9t\u00e9 10 MeV\n# /no/such/command   # [FAILED]\n"));

  // A file that cannot be written is reported.
  EXPECT_NE(TerminalWidget::writeTextFile(dir.filePath(QStringLiteral("missing/dir/x.mac")), QStringLiteral("x")),
            QString());
  EXPECT_NE(TerminalWidget::writeTextFile(dir.path(), QStringLiteral("x")), QString());
}

// Every submitted line stays in the transcript and the saved log, in order,
// each followed by what it printed, and typing in progress outlives output.
TEST_F(TerminalWidgetTest, TranscriptAndLogKeepEveryCommandWithItsOutput)
{
  QTemporaryDir dir;
  const QString macroPath = dir.filePath(QStringLiteral("m.mac"));
  ASSERT_EQ(TerminalWidget::writeTextFile(macroPath, QStringLiteral("/control/echo from the macro\n")), QString());

  submit(QStringLiteral("/control/verbose 0"));
  submit(QStringLiteral("/gun/energy 2 MeV"));
  submit(QStringLiteral("/control/echo first"));
  submit(QStringLiteral("/control/execute ") + macroPath);
  submit(QStringLiteral("/no/such/command"));
  submit(QStringLiteral("/run/beamOn 2"));
  submit(QStringLiteral("/gun/energy 3 MeV"));
  QTest::keyClicks(input, QStringLiteral("/run/beamOn 5"));
  G4cout << "arrived while typing" << G4endl;

  const QString logPath = dir.filePath(QStringLiteral("log.txt"));
  ASSERT_EQ(TerminalWidget::writeTextFile(logPath, panel->logText()), QString());
  QFile log(logPath);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList written = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));

  // The run's own lines (its start and end) stand between its command and
  // the next one; everything else is known line for line.
  const QRegularExpression runLine(QStringLiteral("^Run \\d+ (started|ended) at: "));
  QStringList known;
  int runLines = 0;
  for (const QString& line : written) {
    if (runLine.match(line).hasMatch())
      ++runLines;
    else
      known << line;
  }
  EXPECT_EQ(runLines, 2);
  EXPECT_EQ(known, QStringList({"> /control/verbose 0", "> /gun/energy 2 MeV", "> /control/echo first", "first",
                                "> /control/execute " + macroPath, "from the macro",
                                "> /no/such/command", "ERROR: command </no/such/command> not found",
                                "> /run/beamOn 2", "> /gun/energy 3 MeV", "arrived while typing",
                                "> /run/beamOn 5"}))
    << written.join(QLatin1Char('\n')).toStdString();
  const int run = written.indexOf(QStringLiteral("> /run/beamOn 2"));
  ASSERT_GE(run, 0);
  EXPECT_TRUE(written.value(run + 1).startsWith(QStringLiteral("Run ")));
  EXPECT_TRUE(written.value(run + 2).contains(QStringLiteral(" ended at: ")));
  EXPECT_EQ(written.value(run + 3), QStringLiteral("> /gun/energy 3 MeV"));
  // The unsent command is still there to be sent.
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_EQ(input->commandHistory().last().command, QStringLiteral("/run/beamOn 5"));
  EXPECT_EQ(lastRunCounts().events, 5);
}

// "help" lists the command tree, a directory or a command; a negative gun
// energy is refused with a word, and the energy set before stays.
TEST_F(TerminalWidgetTest, HelpListsTheTreeAndANegativeEnergyIsRefused)
{
  const auto answer = [this](const QString& line) {
    const int before = input->toPlainText().size();
    submit(line);
    input->flushPendingOutput();
    return input->toPlainText().mid(before);
  };
  const QString root = answer(QStringLiteral("help"));
  EXPECT_TRUE(root.contains(QStringLiteral("/\n"))) << root.toStdString();
  for (const char* directory : {"/control/", "/gun/", "/run/", "/tracking/"})
    EXPECT_TRUE(root.contains(QStringLiteral("\n  ") + QLatin1String(directory) + QStringLiteral("  - "))) << directory;
  EXPECT_TRUE(root.contains(QStringLiteral("help /run/")));
  EXPECT_FALSE(root.contains(QStringLiteral("ERROR")));
  EXPECT_TRUE(saveScreenshot(panel, QStringLiteral("terminal_help.png")));

  const QString gun = answer(QStringLiteral("help gun"));
  EXPECT_TRUE(gun.contains(QStringLiteral("/gun/\n")));
  EXPECT_TRUE(gun.contains(QStringLiteral("\n  energy  - ")));
  const QString energy = answer(QStringLiteral("HELP /gun/energy"));
  EXPECT_TRUE(energy.contains(QStringLiteral("/gun/energy\n  The kinetic energy of each primary.\n")));
  EXPECT_TRUE(energy.contains(QStringLiteral("parameters must satisfy: Energy >= 0.")));
  const QString missing = answer(QStringLiteral("help /no/such/"));
  EXPECT_TRUE(missing.contains(QStringLiteral("ERROR: help: there is no command or directory </no/such/>")));
  EXPECT_FALSE(input->commandHistory().last().succeeded);

  submit(QStringLiteral("/gun/energy 2 MeV"));
  const QString refused = answer(QStringLiteral("/gun/energy -5 MeV"));
  EXPECT_TRUE(refused.contains(QStringLiteral("ERROR: /gun/energy: parameters out of range"))) << refused.toStdString();
  EXPECT_FALSE(input->commandHistory().last().succeeded);
  EXPECT_EQ(G4UImanager::GetUIpointer()->GetCurrentValues("/gun/energy"), G4String("0.002 GeV"));

  // Help requests are the terminal's own: they stay out of the macro.
  EXPECT_EQ(panel->macroText(), QStringLiteral("/gun/energy 2 MeV\n# /gun/energy -5 MeV   # [FAILED]\n"));
}

TEST_F(TerminalWidgetTest, ManualAndCompletionListScreenshots)
{
  // The path opens the completion list; Escape closes it, as in any list.
  QTest::keyClicks(input, QStringLiteral("/control/manual /run/"));
  ASSERT_TRUE(input->commandCompleter()->popup()->isVisible());
  QTest::keyClick(input->commandCompleter()->popup(), Qt::Key_Escape);
  QTest::keyClick(input, Qt::Key_Return);
  input->flushPendingOutput();
  EXPECT_TRUE(input->toPlainText().contains(QStringLiteral("/run/beamOn")));
  EXPECT_TRUE(saveScreenshot(panel, QStringLiteral("terminal_manual_run.png")));

  QTest::keyClicks(input, QStringLiteral("/run/"));
  ASSERT_TRUE(input->commandCompleter()->popup()->isVisible());
  saveWithPopup(QStringLiteral("terminal_completion_list.png"));
}

TEST_F(TerminalWidgetTest, ThemeChangeRestylesInputAndCompletionList)
{
  ThemeManager* theme = ThemeManager::instance();
  const int before = theme->currentTheme();
  theme->setTheme(before == 0 ? 1 : 0);
  const QString primary = theme->primary().name();
  EXPECT_TRUE(input->commandCompleter()->popup()->styleSheet().contains(primary));
  EXPECT_TRUE(input->styleSheet().contains(theme->secondary().name()));
  theme->setTheme(before);
}

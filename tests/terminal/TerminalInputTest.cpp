#include "TerminalInput.h"
#include "TerminalTestKernel.h"
#include "TerminalTestSession.h"
#include "TerminalWidget.h"

#include "G4UIcommandTree.hh"
#include "G4UImanager.hh"
#include "G4ios.hh"

#include <QAbstractItemView>
#include <QCompleter>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <memory>

namespace
{
int countCommands(G4UIcommandTree* tree)
{
  int n = tree->GetCommandEntry();
  for (int i = 1; i <= tree->GetTreeEntry(); ++i) n += countCommands(tree->GetTree(i));
  return n;
}

class TerminalInputTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    terminalTestKernel();
    panel = std::make_unique<TerminalWidget>();
    input = panel->terminalInput;
    input->setSession(terminalTestSession());
    panel->resize(900, 400);
    panel->show();
    input->setFocus();
  }

  void type(const QString& text) { QTest::keyClicks(input, text); }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(input, k, modifiers); }
  void submit(const QString& text)
  {
    type(text);
    key(Qt::Key_Return);
  }
  QStringList lines()
  {
    input->flushPendingOutput();
    return input->toPlainText().split(QLatin1Char('\n'));
  }
  QString lastLine() { return lines().last(); }
  bool popupVisible() const { return input->commandCompleter()->popup()->isVisible(); }

  std::unique_ptr<TerminalWidget> panel;
  TerminalInput* input = nullptr;
};
} // namespace

TEST_F(TerminalInputTest, SubmitsTrimmedLinesAndRecordsTheirStatus)
{
  submit(QStringLiteral("  /control/verbose 0  "));
  submit(QStringLiteral("/no/such/command"));
  submit(QStringLiteral("   "));  // blank: nothing sent, nothing recorded

  const QList<TerminalHistoryEntry>& history = input->commandHistory();
  ASSERT_EQ(history.size(), 2);
  EXPECT_EQ(history[0].command, QStringLiteral("/control/verbose 0"));
  EXPECT_TRUE(history[0].succeeded);
  EXPECT_EQ(history[1].command, QStringLiteral("/no/such/command"));
  EXPECT_FALSE(history[1].succeeded);
  EXPECT_EQ(input->historyPosition(), 2);
  EXPECT_EQ(lastLine(), QStringLiteral("> "));
  // Shift+Return submits like Return.
  type(QStringLiteral("/control/verbose 0"));
  key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(input->commandHistory().size(), 3);
  EXPECT_FALSE(input->toPlainText().contains(QLatin1Char('\t')));
}

TEST_F(TerminalInputTest, SubmittedLinesStayAndOutputGoesUnderThem)
{
  submit(QStringLiteral("/control/echo hello \"5 MeV\""));
  EXPECT_EQ(lines(), QStringList({"> /control/echo hello \"5 MeV\"", "hello \"5 MeV\"", "> "}));
  submit(QStringLiteral("/control/verbose 0"));  // prints nothing
  submit(QStringLiteral("/control/echo again"));
  EXPECT_EQ(lines(), QStringList({"> /control/echo hello \"5 MeV\"", "hello \"5 MeV\"", "> /control/verbose 0",
                                  "> /control/echo again", "again", "> "}));

  // Text typed but not sent survives kernel text arriving meanwhile, and the
  // typist's cursor stays where it was on it.
  type(QStringLiteral("/run/be"));
  G4cerr << "something failed" << G4endl;
  G4cout << "two\nlines" << G4endl;
  EXPECT_EQ(lines().mid(5), QStringList({"ERROR: something failed", "two", "lines", "> /run/be"}));
  type(QStringLiteral("amOn"));
  EXPECT_EQ(lastLine(), QStringLiteral("> /run/beamOn"));
}

TEST_F(TerminalInputTest, HistoryNavigation)
{
  // Down with an empty history empties the line and moves to 0; Up then stays.
  type(QStringLiteral("draft"));
  key(Qt::Key_Down);
  EXPECT_EQ(lastLine(), QStringLiteral("> "));
  EXPECT_EQ(input->historyPosition(), 0);
  key(Qt::Key_Up);
  EXPECT_EQ(lastLine(), QStringLiteral("> "));

  submit(QStringLiteral("/control/verbose 0"));
  submit(QStringLiteral("/control/verbose 1"));
  submit(QStringLiteral("/control/verbose 0"));
  struct Step
  {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* line;
  };
  const Step steps[] = {
    {Qt::Key_Up, Qt::NoModifier, "> /control/verbose 0"},
    {Qt::Key_Up, Qt::ControlModifier, "> /control/verbose 1"},
    {Qt::Key_Up, Qt::NoModifier, "> /control/verbose 0"},
    {Qt::Key_Up, Qt::NoModifier, "> /control/verbose 0"},  // oldest: no change
    {Qt::Key_Down, Qt::ControlModifier, "> /control/verbose 1"},
    {Qt::Key_Down, Qt::NoModifier, "> /control/verbose 0"},
    {Qt::Key_Down, Qt::NoModifier, "> "},  // past the newest: emptied
  };
  for (const Step& step : steps) {
    key(step.key, step.modifiers);
    EXPECT_EQ(lastLine().toStdString(), step.line);
  }
  // Down on a fresh line discards what was typed.
  type(QStringLiteral("typed"));
  key(Qt::Key_Down);
  EXPECT_EQ(lastLine(), QStringLiteral("> "));
}

TEST_F(TerminalInputTest, CompletesOverTheWholeCommandTree)
{
  const QStringList& commands = input->commandList();
  EXPECT_EQ(commands.size(), countCommands(G4UImanager::GetUIpointer()->GetTree()));
  for (const char* path : {"/run/beamOn", "/control/manual", "/gun/energy", "/random/setSeeds"})
    EXPECT_TRUE(commands.contains(QString::fromLatin1(path))) << path;
  for (int i = 1; i < commands.size(); ++i)
    EXPECT_LE(commands[i - 1].compare(commands[i], Qt::CaseInsensitive), 0);

  // The popup opens from three characters of a word some path starts with.
  type(QStringLiteral("/r"));
  EXPECT_FALSE(popupVisible());
  type(QStringLiteral("u"));
  EXPECT_TRUE(popupVisible());
  EXPECT_EQ(input->commandCompleter()->completionPrefix(), QStringLiteral("/ru"));
  // A whole path, in any letter case, closes it.
  type(QStringLiteral("n/BEAMON"));
  EXPECT_FALSE(popupVisible());

  // Tab on an empty line lists every command; Tab again takes the first.
  key(Qt::Key_Down);
  key(Qt::Key_Tab);
  ASSERT_TRUE(popupVisible());
  EXPECT_EQ(input->commandCompleter()->completionCount(), commands.size());
  key(Qt::Key_Tab);
  EXPECT_EQ(lastLine(), QStringLiteral("> ") + commands.first());
  EXPECT_FALSE(popupVisible());

  // A word after other text: the whole line becomes the completion.
  key(Qt::Key_Down);
  type(QStringLiteral("echo /run/beamO"));
  ASSERT_TRUE(popupVisible());
  key(Qt::Key_Tab);
  EXPECT_EQ(lastLine(), QStringLiteral("> /run/beamOn"));
}

TEST_F(TerminalInputTest, ReturnWithTheListOpenTakesOnlyAChosenEntry)
{
  type(QStringLiteral("/gun/"));
  ASSERT_TRUE(popupVisible());
  QAbstractItemView* popup = input->commandCompleter()->popup();
  popup->setCurrentIndex(QModelIndex());
  const int before = input->commandHistory().size();
  key(Qt::Key_Return);
  EXPECT_EQ(lastLine(), QStringLiteral("> /gun/"));
  EXPECT_EQ(input->commandHistory().size(), before);

  popup->setCurrentIndex(input->commandCompleter()->completionModel()->index(1, 0));
  const QString second = popup->currentIndex().data().toString();
  key(Qt::Key_Return);
  EXPECT_EQ(lastLine(), QStringLiteral("> ") + second);
  EXPECT_EQ(input->commandHistory().size(), before);
}

TEST_F(TerminalInputTest, ErasedPromptAndMissingSession)
{
  // A last line without its prompt is taken whole.
  key(Qt::Key_Backspace);
  key(Qt::Key_Backspace);
  type(QStringLiteral("/control/verbose 0"));
  EXPECT_EQ(input->currentCommand(), QStringLiteral("/control/verbose 0"));

  // Return before any session is set reports instead of crashing.
  TerminalInput alone;
  QTest::keyClicks(&alone, QStringLiteral("/run/beamOn 1"));
  QTest::keyClick(&alone, Qt::Key_Return);
  alone.flushPendingOutput();
  EXPECT_TRUE(alone.toPlainText().contains(QStringLiteral("ERROR: no kernel session")));
  EXPECT_TRUE(alone.commandHistory().isEmpty());
  EXPECT_TRUE(alone.toPlainText().endsWith(QStringLiteral("\n> ")));
}

TEST_F(TerminalInputTest, AFloodIsAppendedInBatchesAndTheTranscriptStaysBounded)
{
  const int count = TerminalInput::maximumTranscriptLines;
  for (int i = 0; i < count; ++i) input->appendG4Output(QStringLiteral("line %1\n").arg(i));
  input->flushPendingOutput();
  QTextDocument* document = input->document();
  EXPECT_LE(document->blockCount(), TerminalInput::maximumTranscriptLines);
  // The batch reads as if each text had been appended by itself: one line
  // each, above the command line.
  const QStringList tail = lines().mid(lines().size() - 3);
  EXPECT_EQ(tail, QStringList({QStringLiteral("line %1").arg(count - 2), QStringLiteral("line %1").arg(count - 1),
                               "> "}));
}

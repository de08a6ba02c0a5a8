/*
 * Exercises the services of G4UImanager around a single command: output routing, macro files,
 * failure descriptions, size caps, history, aliases, echoing and pauses. The fixture pairs a
 * TestMessenger, which shows what ran, with a RecordingDestination, which shows what was printed.
 * Macro files are written to a temporary directory and run through /control/execute, so a status
 * passes from the failing line up through each enclosing macro. The manager is a singleton whose
 * settings outlive a test, so TearDown and some of the test bodies put settings back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "G4StateManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4UIcommandStatus.hh"
#include "G4UImanager.hh"
#include "G4UIsession.hh"
#include "RecordingDestination.hh"
#include "TestMessenger.hh"

namespace
{
namespace fs = std::filesystem;

// A fresh directory for macro files, removed afterwards.
class TemporaryDirectory
{
public:
  // The name joins the running test's name and the process id, so tests running in parallel
  // processes do not share files.
  TemporaryDirectory()
  {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fPath = fs::temp_directory_path()
            / (std::string("sorvik-intercoms-") + info->name() + "-" + std::to_string(::getpid()));
    fs::create_directories(fPath);
  }
  ~TemporaryDirectory() { fs::remove_all(fPath); }

  // Binary mode keeps "\r\n" and control bytes exactly as given. The temporary stream is destroyed
  // at the end of its statement, so the file is flushed and closed before its path is returned.
  std::string Write(const std::string& name, const std::string& text) const
  {
    const fs::path file = fPath / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  // Returns the whole file with its line feeds; a file that cannot be opened reads as empty text.
  std::string Read(const std::string& name) const
  {
    std::ifstream in(fPath / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Path() const { return fPath.string(); }

private:
  fs::path fPath;
};

class Manager : public ::testing::Test
{
protected:
  // Resets the settings that would leak into the next test through the shared manager. Aliases and
  // the history size are not covered here, so tests that change them undo it themselves.
  void TearDown() override
  {
    ui->SetVerboseLevel(0);
    ui->SetMacroSearchPath("");
    ui->StoreHistory(false);
  }

  TestMessenger messenger;
  RecordingDestination output;
  G4UImanager* ui = G4UImanager::GetUIpointer();
};
}  // namespace

TEST_F(Manager, OutputReachesTheDestinationThatTheManagerSets)
{
  // Constructed after the fixture's output, this one registers itself last and would receive the
  // text. SetCoutDestination has to win over it, which is why both its strings must stay empty.
  RecordingDestination other;
  ui->SetCoutDestination(&output);
  ASSERT_EQ(ui->ApplyCommand("/control/echo hello   world"), 0);
  EXPECT_EQ(output.out, "hello   world\n");
  EXPECT_EQ(ui->ApplyCommand("/no/such/command"), fCommandNotFound);
  EXPECT_NE(output.err.find("/no/such/command"), std::string::npos);
  EXPECT_TRUE(other.out.empty());
  EXPECT_TRUE(other.err.empty());
}

TEST_F(Manager, MacroRunsFromItsSearchPathAndStopsAtTheFirstFailure)
{
  TemporaryDirectory directory;
  // The text mixes line endings and layouts on purpose: CRLF and LF, an empty line, leading
  // blanks, a tab after the path, a comment after a command, and a # inside quotes that has to
  // remain part of the label. A typed line with a tab would be refused; a macro line accepts it as
  // a separator.
  directory.Write("setup.mac",
                  "# a comment line\r\n"
                  "\r\n"
                  "/test/energy\t2 keV   # trailing comment\r\n"
                  "   /test/label \"a # inside quotes\"\r\n"
                  "/control/execute inner.mac\n"
                  "/test/count 3\n");
  directory.Write("inner.mac", "/test/mode slow\n");
  ui->SetVerboseLevel(2);
  // The search path is a colon-separated list. The first directory does not exist and must be
  // passed over to reach the second, which is then also used for inner.mac.
  ASSERT_EQ(ui->ApplyCommand("/control/macroPath /nonexistent:" + directory.Path()), 0);

  ASSERT_EQ(ui->ApplyCommand("/control/execute setup.mac"), 0) << output.err;
  EXPECT_DOUBLE_EQ(messenger.energyValue, 2 * keV);
  // The last line runs after the nested macro, so "3" shows that control came back to the outer
  // file.
  EXPECT_EQ(messenger.lastValue, "3");
  EXPECT_NE(output.out.find("# a comment line"), std::string::npos) << "comments echo at level 2";
  EXPECT_NE(output.out.find("/test/mode slow"), std::string::npos) << "commands echo";

  // The failing line's status comes back through /control/execute; nothing
  // after it runs.
  directory.Write("broken.mac", "/test/count 5\n/test/count -5\n/test/count 7\n");
  // Cleared so that the "5" below can only come from the first line of broken.mac.
  messenger.lastValue.clear();
  EXPECT_EQ(ui->ApplyCommand("/control/execute broken.mac"), fParameterOutOfRange);
  EXPECT_EQ(messenger.lastValue, "5");
  EXPECT_NE(output.err.find("line 2"), std::string::npos);

  directory.Write("outer.mac", "/control/execute broken.mac\n/test/count 9\n");
  // The status climbs through two levels of /control/execute. "/test/count 9" does not run, which
  // leaves the "5" that broken.mac set again.
  EXPECT_EQ(ui->ApplyCommand("/control/execute outer.mac"), fParameterOutOfRange);
  EXPECT_EQ(messenger.lastValue, "5");

  // A control character in a macro line stops the macro, as it would a typed line.
  directory.Write("escape.mac", std::string("/test/label a\x1b") + "b\n/test/count 8\n");
  EXPECT_EQ(ui->ApplyCommand("/control/execute escape.mac"), fParameterUnreadable);
  EXPECT_EQ(messenger.lastValue, "5");

  EXPECT_EQ(ui->ApplyCommand("/control/execute missing.mac"), fParameterUnreadable);
}

// GetLastFailureDescription holds what the command itself said when it failed. It is empty when
// the command succeeded or was refused before it ran.
TEST_F(Manager, KeepsWhyTheLastCommandFailedUntilTheNextOne)
{
  TemporaryDirectory directory;
  const struct
  {
    const char* command;
    G4int status;
    const char* description;
  } cases[] = {
    {"/test/sub/throwing", 1, "thrown on purpose"},
    {"/test/sub/failing", 1, "refused on purpose"},
    // Refused before running: the status says why.
    {"/test/count -5", fParameterOutOfRange, ""},
    {"/test/nothing", fCommandNotFound, ""},
    // A macro's failing line speaks for the macro.
    {"/control/execute throws.mac", 1, "thrown on purpose"},
    {"/test/count 5", fCommandSucceeded, ""},
  };
  directory.Write("throws.mac", "/test/count 1\n/test/sub/throwing\n/test/count 2\n");
  ASSERT_EQ(ui->ApplyCommand("/control/macroPath " + directory.Path()), 0);
  for (const auto& c : cases) {
    // Each command starts afresh, whatever the one before left.
    ui->ApplyCommand("/test/sub/throwing");
    EXPECT_EQ(ui->ApplyCommand(c.command), c.status) << c.command;
    EXPECT_EQ(ui->GetLastFailureDescription(), c.description) << c.command;
  }
}

TEST_F(Manager, MacroThatExecutesItselfEndsWithAnError)
{
  TemporaryDirectory directory;
  const std::string file = directory.Write("loop.mac", "/test/count 1\n/control/execute loop.mac\n");
  // The macro names itself without a directory, so its second and later rounds find the file
  // through the search path.
  ui->SetMacroSearchPath(directory.Path());
  const G4int callsBefore = messenger.calls;
  EXPECT_NE(ui->ApplyCommand("/control/execute " + file), fCommandSucceeded);
  // The first line of the macro runs before the nesting is refused, so some calls get through; the
  // test does not fix how many.
  EXPECT_GT(messenger.calls, callsBefore);
  EXPECT_NE(output.err.find("nested"), std::string::npos);
  ui->ExecuteMacroFile(file.c_str());  // the public entry point survives it too
}

TEST_F(Manager, MacroFromADeviceFifoOrDirectoryFailsAtOnce)
{
  TemporaryDirectory directory;
  const std::string fifo = directory.Path() + "/commands.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Each would read forever (a device, a FIFO with no writer) or pass as an
  // empty macro (a directory); each must fail and say why.
  for (const std::string& path : {std::string("/dev/zero"), fifo, directory.Path()}) {
    // Cleared on each pass, so the message found below belongs to this path and not to the one
    // before.
    output.err.clear();
    EXPECT_EQ(ui->ApplyCommand("/control/execute " + path), fParameterUnreadable) << path;
    EXPECT_NE(output.err.find("not a regular file"), std::string::npos) << path << ": " << output.err;
  }
}

// Input built to be huge is refused before it costs time or memory, with a
// message that names the cap.
TEST_F(Manager, AmplifiedOrOverlongInputIsRefusedAtItsCap)
{
  TemporaryDirectory directory;
  // The limits are read from the manager, so the inputs and the expected messages follow if they
  // change.
  const std::size_t cap = G4UImanager::kMaxCommandLength;
  const std::string capText = std::to_string(cap);
  ASSERT_EQ(ui->ApplyCommand("/control/alias big " + std::string(20000, 'x')), 0);
  // The typed line has only 605 characters, 11 for the path and 6 for each of 99 uses. Expanded,
  // it would have 11 + 99 * 20001 = 1980110, so the length has to be checked during or after
  // expansion, not just on the typed text.
  std::string amplified = "/test/label";
  for (int i = 0; i < 99; ++i) amplified += " {big}";
  const std::string longLineMacro =
    directory.Write("long-line.mac", "/test/count 1\n/test/label " + std::string(cap + 10, 'y') + "\n");
  const std::string hugeMacro = directory.Write("huge.mac", "/test/count 2\n");
  // The file is one byte over its limit and starts with a valid command, so running any of it
  // would show in lastValue.
  fs::resize_file(hugeMacro, G4UImanager::kMaxMacroFileSize + 1);  // sparse: costs no disk

  struct Case
  {
    const char* name;
    std::string line;
    std::string message;
  };
  const Case cases[] = {
    {"an alias used 99 times", amplified, "longer than " + capText + " characters"},
    {"a typed line over the cap", "/control/alias huge " + std::string(cap, 'z'),
     "a command line may hold at most " + capText},
    {"a macro line over the cap", "/control/execute " + longLineMacro,
     "line 2 is longer than " + capText + " characters"},
    {"a macro file over the cap", "/control/execute " + hugeMacro,
     "holds " + std::to_string(G4UImanager::kMaxMacroFileSize + 1) + " bytes; a macro file may hold at most "
       + std::to_string(G4UImanager::kMaxMacroFileSize) + " bytes"},
  };
  for (const Case& c : cases) {
    output.err.clear();
    messenger.lastValue.clear();
    EXPECT_EQ(ui->ApplyCommand(c.line), fParameterUnreadable) << c.name;
    EXPECT_NE(output.err.find(c.message), std::string::npos) << c.name << ": " << output.err;
  }
  // Each pass clears lastValue first, so this looks at the last case alone; "2" here would mean
  // that the first line of huge.mac had run.
  EXPECT_EQ(messenger.lastValue, "") << "the huge macro ran no line";
  ui->RemoveAlias("big");

  // A line just at the cap, aliases expanded, is still a command.
  ASSERT_EQ(ui->ApplyCommand("/control/alias pad " + std::string(cap - 32, 'p')), 0);
  EXPECT_EQ(ui->ApplyCommand("/test/label {pad}"), 0);
  EXPECT_EQ(messenger.lastValue.size(), cap - 32);
  ui->RemoveAlias("pad");
}

TEST_F(Manager, HistoryKeepsCommandsThatSucceeded)
{
  TemporaryDirectory directory;
  const std::string file = directory.Path() + "/history.mac";
  ASSERT_EQ(ui->ApplyCommand("/control/saveHistory " + file), 0);
  ui->ApplyCommand("/test/count 11");
  // Fails its range, and so appears neither in the history nor in the file.
  ui->ApplyCommand("/test/count -11");
  ui->ApplyCommand("/test/energy 4 keV");
  directory.Write("inside.mac", "/test/count 12\n");
  ui->ApplyCommand("/control/execute " + directory.Path() + "/inside.mac");
  ASSERT_EQ(ui->ApplyCommand("/control/stopSavingHistory"), 0);
  ui->ApplyCommand("/test/count 13");

  const G4int n = ui->GetNumberOfHistory();
  // A lower bound, since commands from earlier tests in the same process may still be in the
  // history.
  ASSERT_GE(n, 7);
  EXPECT_EQ(ui->GetPreviousCommand(n - 1), "/test/count 13");
  // A macro's lines enter the history before the /control/execute that ran them, because a command
  // is recorded once it has succeeded. Counting back from n: count 13, stopSavingHistory, execute,
  // count 12, energy.
  EXPECT_EQ(ui->GetPreviousCommand(n - 4), "/test/count 12");
  EXPECT_EQ(ui->GetPreviousCommand(n - 5), "/test/energy 4 keV");
  // Valid indices run from 0 to n - 1; n itself gives an empty string.
  EXPECT_EQ(ui->GetPreviousCommand(n), "");
  // The file gets the /control/execute line but not the lines inside the macro, so replaying it
  // does not run them twice. The commands that start and stop the saving are absent too.
  EXPECT_EQ(directory.Read("history.mac"),
            "/test/count 11\n/test/energy 4 keV\n/control/execute " + directory.Path()
              + "/inside.mac\n");

  // Lowering the limit drops entries at once. It is raised again because the manager is shared
  // with later tests.
  ui->SetMaxHistSize(2);
  EXPECT_EQ(ui->GetNumberOfHistory(), 2);
  ui->SetMaxHistSize(20);
}

TEST_F(Manager, AliasesAreReplacedAndMustExist)
{
  ASSERT_EQ(ui->ApplyCommand("/control/alias unit keV"), 0);
  ASSERT_EQ(ui->ApplyCommand("/control/alias greeting \"hello there\""), 0);
  ASSERT_EQ(ui->ApplyCommand("/test/energy 3 {unit}"), 0);
  EXPECT_DOUBLE_EQ(messenger.energyValue, 3 * keV);
  ASSERT_EQ(ui->ApplyCommand("/test/label {greeting}, {unit}"), 0);
  // The quotes around the alias value were removed when it was defined, so the expansion joins
  // plain text with the comma and the second alias.
  EXPECT_EQ(messenger.lastValue, "hello there, keV");

  // Braces are expanded before the command runs, so the unknown b refuses the definition itself
  // and no alias a is made.
  ASSERT_EQ(ui->ApplyCommand("/control/alias a {b}"), fAliasNotFound) << "solved when applied";
  ASSERT_EQ(ui->ApplyCommand("/control/unalias unit"), 0);
  EXPECT_EQ(ui->ApplyCommand("/test/energy 3 {unit}"), fAliasNotFound);

  ::setenv("SORVIK_TEST_ENV", "slow", 1);
  // Copies the variable into an alias of the same name, which the next line uses.
  ASSERT_EQ(ui->ApplyCommand("/control/getEnv SORVIK_TEST_ENV"), 0);
  EXPECT_EQ(ui->ApplyCommand("/test/mode {SORVIK_TEST_ENV}"), 0);
  ::setenv("SORVIK_TEST_ENV", "x\n/control/echo smuggled", 1);
  // A line feed in the variable's value makes getEnv fail, so it cannot bring a second command
  // into a later line.
  EXPECT_NE(ui->ApplyCommand("/control/getEnv SORVIK_TEST_ENV"), 0);
  EXPECT_EQ(ui->ApplyCommand("/control/getEnv SORVIK_NOT_SET_ANYWHERE"), fParameterOutOfCandidates);
  ::unsetenv("SORVIK_TEST_ENV");
  ui->RemoveAlias("greeting");
  ui->RemoveAlias("SORVIK_TEST_ENV");
}

TEST_F(Manager, VerboseLevelEchoesAppliedCommands)
{
  ASSERT_EQ(ui->ApplyCommand("/control/verbose 1"), 0);
  EXPECT_EQ(ui->GetCurrentValues("/control/verbose"), "1");
  ui->ApplyCommand("/test/count 4");
  EXPECT_NE(output.out.find("/test/count 4\n"), std::string::npos);
  EXPECT_EQ(ui->ApplyCommand("/control/verbose 3"), fParameterOutOfRange);
  ASSERT_EQ(ui->ApplyCommand("/control/verbose 0"), 0);
  // Drops the echoes collected so far, so the check below sees only what the last command prints
  // at level 0.
  output.out.clear();
  ui->ApplyCommand("/test/count 4");
  EXPECT_EQ(output.out, "");
}

namespace
{
// Stands in for a user interface: it stores the prompt, applies a command while paused, and
// returns at once so that the test does not wait for input.
class PausingSession : public G4UIsession
{
public:
  void PauseSessionStart(const G4String& msg) override
  {
    prompts.push_back(msg);
    // Commands may be applied while the kernel waits.
    G4UImanager::GetUIpointer()->ApplyCommand("/test/count 21");
  }
  std::vector<std::string> prompts;
};
}  // namespace

TEST_F(Manager, PauseReachesTheCurrentSession)
{
  G4StateManager::GetStateManager()->Pause("nobody listens> ");  // no session: returns

  {
    // The session lives in its own scope so that its destructor runs before the checks below. Had
    // the manager kept the pointer, the last Pause would call into a destroyed object.
    PausingSession session;
    ui->SetSession(&session);
    G4StateManager::GetStateManager()->Pause("EndOfEvent");
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(session.prompts.size(), 1u);
    EXPECT_EQ(session.prompts[0], "EndOfEvent");
    EXPECT_EQ(messenger.lastValue, "21");
  }
  EXPECT_EQ(ui->GetSession(), nullptr) << "a destroyed session deregisters itself";
  G4StateManager::GetStateManager()->Pause();
}

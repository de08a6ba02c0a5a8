/*
 * Runs kernel output and pauses through a G4UIQt session and checks what arrives. Constructing a
 * session makes it the destination of G4cout and G4cerr and the listener for pauses; destroying it
 * undoes both. One test overrides the hooks to record the calls and lets a command pause the
 * kernel midway, the other uses the class as it is and reads standard output.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "G4StateManager.hh"
#include "G4UIQt.hh"
#include "G4UIcmdWithoutParameter.hh"
#include "G4UImanager.hh"
#include "G4UImessenger.hh"
#include "G4ios.hh"

namespace
{
// What the program's session does: take over output and pauses.
class RecordingSession : public G4UIQt
{
public:
  RecordingSession() : G4UIQt(1, const_cast<char**>(kArgv)) {}

  G4int ReceiveG4cout(const G4String& text) override
  {
    out.push_back(text);
    return 0;
  }
  G4int ReceiveG4cerr(const G4String& text) override
  {
    err.push_back(text);
    return 0;
  }
  // Returning from here lets the kernel go on, so an override that waited for a user would hold up
  // ApplyCommand.
  void PauseSessionStart(const G4String& prompt) override
  {
    prompts.push_back(prompt);
    // The pause runs Qt events while the kernel waits inside its call.
    QCoreApplication::processEvents();
  }

  std::vector<std::string> out;
  std::vector<std::string> err;
  std::vector<std::string> prompts;

private:
  static constexpr const char* kArgv[] = {"SorvApp", nullptr};
};

// A command whose work pauses the kernel, as a break at the end of an event does.
class PausingMessenger : public G4UImessenger
{
public:
  PausingMessenger() : fCommand("/qtTest/pause", this) {}
  void SetNewValue(G4UIcommand*, G4String) override
  {
    G4cout << "before the pause" << G4endl;
    G4StateManager::GetStateManager()->Pause("G4_pause> ");
    G4cout << "after the pause" << G4endl;
  }

private:
  G4UIcmdWithoutParameter fCommand;
};
}  // namespace

TEST(G4UIQt, RegistersItselfForOutputAndPausesWhileItLives)
{
  G4UImanager* ui = G4UImanager::GetUIpointer();
  {
    RecordingSession session;
    EXPECT_EQ(ui->GetSession(), &session);
    EXPECT_EQ(G4iosGetDestination(), &session);
    EXPECT_EQ(session.GetArgc(), 1);
    EXPECT_STREQ(session.GetArgv()[0], "SorvApp");

    G4cout << "line one\nline two" << G4endl;
    G4cerr << "trouble" << G4endl;
    // The text arrives when G4endl flushes, so the line break inside it does not split it into two
    // entries.
    ASSERT_EQ(session.out.size(), 1u);
    EXPECT_EQ(session.out[0], "line one\nline two\n");
    ASSERT_EQ(session.err.size(), 1u);
    EXPECT_EQ(session.err[0], "trouble\n");

    PausingMessenger messenger;
    G4bool timerRan = false;
    // A zero delay timer fires when Qt next handles events, which here happens inside
    // PauseSessionStart.
    QTimer::singleShot(0, [&timerRan]() { timerRan = true; });
    EXPECT_EQ(ui->ApplyCommand("/qtTest/pause"), 0);
    ASSERT_EQ(session.prompts.size(), 1u);
    EXPECT_EQ(session.prompts[0], "G4_pause> ");
    EXPECT_TRUE(timerRan);
    // One entry from the two-line text above and one from either side of the pause.
    ASSERT_EQ(session.out.size(), 3u);
    EXPECT_EQ(session.out[1], "before the pause\n");
    EXPECT_EQ(session.out[2], "after the pause\n");
  }
  EXPECT_EQ(ui->GetSession(), nullptr);
  EXPECT_EQ(G4iosGetDestination(), nullptr);
  // With no session left, a pause has to come back at once instead of reaching the destroyed one.
  G4StateManager::GetStateManager()->Pause("nobody listens> ");
}

TEST(G4UIQt, BaseSessionNeitherBlocksOnPauseNorLosesOutput)
{
  char name[] = "SorvApp";
  char* argv[] = {name, nullptr};
  G4UIQt session(1, argv);
  ::testing::internal::CaptureStdout();
  G4StateManager::GetStateManager()->Pause("G4_pause> ");
  G4cout << "to the terminal" << G4endl;
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "G4_pause> \nto the terminal\n");
}

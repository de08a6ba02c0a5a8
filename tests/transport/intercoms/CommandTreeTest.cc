/*
 * Checks how commands are arranged, found, listed and removed in the tree that G4UImanager owns.
 * Commands enter the tree when they are constructed and leave it when they are destroyed, so the
 * lifetime of a TestMessenger decides whether /test/ exists. The tests walk the tree by index,
 * look paths up, provoke duplicate and malformed paths, read the text of /control/manual, and
 * finally resolve relative paths through G4VBasicShell. Indices for commands and sub-trees start
 * at one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "G4UIcmdWithoutParameter.hh"
#include "G4UIcommandTree.hh"
#include "G4UIdirectory.hh"
#include "G4VBasicShell.hh"
#include "G4UImanager.hh"
#include "RecordingDestination.hh"
#include "TestMessenger.hh"

namespace
{
// Every command path, depth first, commands before sub-directories: the walk
// a completion list makes.
std::vector<std::string> AllCommandPaths(G4UIcommandTree* tree)
{
  std::vector<std::string> paths;
  // The lambda calls itself, so it needs a named std::function captured by reference. Both loops
  // run from 1 up to and including the entry count; starting at 0 would dereference the null that
  // GetCommand(0) returns.
  std::function<void(G4UIcommandTree*)> walk = [&](G4UIcommandTree* t) {
    for (G4int i = 1; i <= t->GetCommandEntry(); ++i) paths.push_back(t->GetCommand(i)->GetCommandPath());
    for (G4int i = 1; i <= t->GetTreeEntry(); ++i) walk(t->GetTree(i));
  };
  walk(tree);
  return paths;
}

// Matches whole paths only, so a directory such as "/test/" is not found through the commands
// below it.
G4bool Contains(const std::vector<std::string>& paths, const std::string& path)
{
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}
}  // namespace

TEST(CommandTree, WalksOneBasedInCreationOrder)
{
  TestMessenger messenger;
  G4UIcommandTree* root = G4UImanager::GetUIpointer()->GetTree();
  EXPECT_EQ(root->GetPathName(), "/");

  G4UIcommandTree* test = root->GetTree("/test/");
  ASSERT_NE(test, nullptr);
  // FindCommandTree accepts the directory with or without its trailing slash.
  EXPECT_EQ(test, root->FindCommandTree("/test"));
  EXPECT_EQ(test->GetTitle(), "Commands of the command-system tests.");
  EXPECT_EQ(test->GetGuidance(), root->FindCommandTree("/test/")->GetGuidance());

  // Eleven commands sit directly in /test/; the three under /test/sub/ are counted there. The
  // indices follow the order in which TestMessenger creates them, so adding or moving a command
  // there changes these numbers.
  ASSERT_EQ(test->GetCommandEntry(), 11);
  EXPECT_EQ(test->GetCommand(1)->GetCommandPath(), "/test/energy");
  EXPECT_EQ(test->GetCommand(1)->GetCommandName(), "energy");
  EXPECT_EQ(test->GetCommand(10)->GetCommandPath(), "/test/current");
  // Index 0 and the index after the last entry give null, so a caller can probe past either end.
  EXPECT_EQ(test->GetCommand(0), nullptr);
  EXPECT_EQ(test->GetCommand(12), nullptr);

  ASSERT_EQ(test->GetTreeEntry(), 1);
  G4UIcommandTree* sub = test->GetTree(1);
  EXPECT_EQ(sub->GetPathName(), "/test/sub/");
  // TestMessenger creates no directory object for /test/sub/. The sub-tree arises from the paths
  // of its commands and therefore has no title.
  EXPECT_EQ(sub->GetTitle(), "(no description)");
  EXPECT_EQ(test->GetTree(2), nullptr);
  EXPECT_EQ(root->GetTree("/test/sub/"), nullptr) << "GetTree(path) looks one level down only";
  EXPECT_EQ(root->FindCommandTree("/test/sub/"), sub);

  EXPECT_EQ(root->FindPath("/test/sub/idleOnly"), messenger.idleOnly);
  EXPECT_EQ(root->FindPath("/test/sub/"), nullptr);
  // A beginning of a command name does not match; FindPath wants the full name.
  EXPECT_EQ(root->FindPath("/test/sub/idle"), nullptr);

  const std::vector<std::string> paths = AllCommandPaths(root);
  for (const char* path : {"/control/execute", "/control/verbose", "/control/echo", "/control/manual",
                           "/control/macroPath", "/control/saveHistory", "/control/getEnv",
                           "/control/alias", "/test/energy", "/test/sub/throwing"})
    EXPECT_TRUE(Contains(paths, path)) << path;
  EXPECT_FALSE(Contains(paths, "/control/shell"));
  EXPECT_FALSE(Contains(paths, "/test/")) << "directories are not commands";
}

// The inner scope destroys the messenger, which deletes its commands; each one takes itself out of
// the tree.
TEST(CommandTree, CommandsLeaveTheTreeWithTheirMessenger)
{
  G4UIcommandTree* root = G4UImanager::GetUIpointer()->GetTree();
  {
    TestMessenger messenger;
    ASSERT_NE(root->FindPath("/test/energy"), nullptr);
  }
  EXPECT_EQ(root->FindPath("/test/energy"), nullptr);
  EXPECT_EQ(root->FindCommandTree("/test/"), nullptr) << "empty directories disappear";
  EXPECT_FALSE(Contains(AllCommandPaths(root), "/test/sub/idleOnly"));
}

TEST(CommandTree, SecondCommandWithTheSamePathIsRefused)
{
  RecordingDestination output;
  TestMessenger messenger;
  {
    // Construction itself succeeds although registration is refused: the error goes to the output,
    // and lookups keep finding the messenger's command. The local object is destroyed at the end
    // of this scope.
    G4UIcmdWithoutParameter duplicate("/test/energy", nullptr);
    EXPECT_NE(output.err.find("already exists"), std::string::npos);
    EXPECT_EQ(G4UImanager::GetUIpointer()->FindCommand("/test/energy"), messenger.energy);
  }
  // The refused copy going away does not take the original with it.
  EXPECT_EQ(G4UImanager::GetUIpointer()->FindCommand("/test/energy 1 MeV"), messenger.energy);
}

// A path needs a leading slash, no blanks and no empty component. Breaking this raises
// G4FatalException from the constructor, so no half-registered command is left to use.
TEST(CommandTree, MalformedPathsAreFatalErrors)
{
  RecordingDestination output;
  EXPECT_THROW(G4UIcmdWithoutParameter("relative/path", nullptr), G4FatalException);
  EXPECT_THROW(G4UIcmdWithoutParameter("/with blank", nullptr), G4FatalException);
  EXPECT_THROW(G4UIcmdWithoutParameter("/a//b", nullptr), G4FatalException);
}

TEST(CommandTree, ListingShowsGuidanceAndParameters)
{
  TestMessenger messenger;
  RecordingDestination output;
  ASSERT_EQ(G4UImanager::GetUIpointer()->ApplyCommand("/control/manual /test/"), 0);
  EXPECT_NE(output.out.find("Commands of the command-system tests."), std::string::npos);
  // The line feeds on both sides make this match a line holding just the path, not a mention
  // inside other text.
  EXPECT_NE(output.out.find("\n/test/sub/idleOnly\n"), std::string::npos) << "recursive";
  EXPECT_NE(output.out.find("Only when idle."), std::string::npos);
  // The range of the whole command and the range of a single parameter are worded differently:
  // count shows the first, and b of /test/pair the second.
  EXPECT_NE(output.out.find("parameters must satisfy: count >= 0"), std::string::npos);
  EXPECT_NE(output.out.find("allowed: b < 100"), std::string::npos);
  EXPECT_NE(output.out.find("one of: fast slow"), std::string::npos);
  EXPECT_EQ(G4UImanager::GetUIpointer()->ApplyCommand("/control/manual /nowhere/"),
            fParameterOutOfCandidates);
}

TEST(BasicShell, CompletesRelativePathsFromItsDirectory)
{
  // The shell looks directories up in the command tree, so /test/ exists only while this messenger
  // does.
  TestMessenger messenger;
  G4VBasicShell shell;
  // A failed change leaves the working directory as it was.
  EXPECT_FALSE(shell.ChangeDirectory("/nowhere/"));
  EXPECT_EQ(shell.GetCurrentWorkingDirectory(), "/");
  ASSERT_TRUE(shell.ChangeDirectory("/test"));
  EXPECT_EQ(shell.GetCurrentWorkingDirectory(), "/test/");
  const std::pair<const char*, const char*> cases[] = {
    {"energy 1 MeV", "/test/energy 1 MeV"},
    {"sub/idleOnly", "/test/sub/idleOnly"},
    {"../control/verbose 1", "/control/verbose 1"},
    {"./sub/../count", "/test/count"},
    {"/control/echo a b", "/control/echo a b"},
  };
  // Only the path part is resolved; the parameters after it stay untouched. From /test/,
  // "./sub/../count" enters sub and leaves it again, giving /test/count, while an absolute path
  // ignores the working directory.
  for (const auto& [typed, full] : cases) EXPECT_EQ(shell.ModifyToFullPathCommand(typed), full) << typed;
}

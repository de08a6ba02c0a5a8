/*
 * Exercises the kernel's shared services: output streams, exception reporting, application state,
 * pooled allocation, random numbers and string helpers. The stream and exception tests route
 * output into a recorder through one global destination pointer, so each ends with that pointer
 * cleared, by hand or by the recorder's destructor. The state manager and the random engine are
 * shared in the same way, so their tests clear or reseed them before relying on what they hold.
 */
#include <gtest/gtest.h>

#include <vector>

#include "G4Allocator.hh"
#include "G4Exception.hh"
#include "G4StateManager.hh"
#include "G4String.hh"
#include "G4coutDestination.hh"
#include "G4ios.hh"
#include "Randomize.hh"

namespace
{
class RecordingDestination : public G4coutDestination
{
public:
  G4int ReceiveG4cout(const G4String& msg) override { out.push_back(msg); return 0; }
  G4int ReceiveG4cerr(const G4String& msg) override { err.push_back(msg); return 0; }
  std::vector<std::string> out;
  std::vector<std::string> err;
};
}  // namespace

TEST(Streams, EachFlushReachesTheDestinationOnce)
{
  RecordingDestination destination;
  G4iosSetDestination(&destination);
  G4cout << "first " << 1 << G4endl;
  // Text without a G4endl stays in the stream's buffer, so the recorder still holds one message
  // here. The later G4endl delivers text and newline together as the second.
  G4cout << "no newline yet";
  EXPECT_EQ(destination.out.size(), 1u);
  G4cout << G4endl;
  G4cerr << "bad" << G4endl;
  G4iosSetDestination(nullptr);

  ASSERT_EQ(destination.out.size(), 2u);
  EXPECT_EQ(destination.out[0], "first 1\n");
  EXPECT_EQ(destination.out[1], "no newline yet\n");
  ASSERT_EQ(destination.err.size(), 1u);
  EXPECT_EQ(destination.err[0], "bad\n");
}

TEST(Streams, DeletedDestinationUnregistersItself)
{
  {
    // The inner scope destroys the recorder while it is still installed. Its destructor has to
    // reset the global pointer, or the write after the scope would go through a dangling one.
    RecordingDestination destination;
    G4iosSetDestination(&destination);
  }
  EXPECT_EQ(G4iosGetDestination(), nullptr);
  G4cout << "still safe" << G4endl;
}

TEST(Exception, FatalSeveritiesThrowAndWarningsReturn)
{
  RecordingDestination destination;
  G4iosSetDestination(&destination);
  for (G4ExceptionSeverity severity :
       {FatalException, FatalErrorInArgument, FatalErrorInToolkit, RunMustBeAborted}) {
    try {
      G4Exception("Origin::Method", "Code001", severity, "it broke");
      // Reached only when G4Exception returns, which none of these four severities may do.
      ADD_FAILURE() << "no exception for severity " << severity;
    }
    catch (const G4FatalException& e) {
      EXPECT_EQ(e.Code(), "Code001");
      EXPECT_EQ(e.Origin(), "Origin::Method");
      EXPECT_NE(std::string(e.what()).find("it broke"), std::string::npos);
    }
  }
  // Issued after the loop, so its text must be in the last recorded error message, whatever the
  // fatal cases printed before it.
  EXPECT_NO_THROW(G4Exception("Origin", "Warn01", JustWarning, "just so you know"));
  G4iosSetDestination(nullptr);
  ASSERT_FALSE(destination.err.empty());
  EXPECT_NE(destination.err.back().find("just so you know"), std::string::npos);
}

TEST(Exception, EventAbortIsRequestedNotThrown)
{
  G4StateManager* states = G4StateManager::GetStateManager();
  // Taking a request also clears it, so one left by an earlier test cannot satisfy the check
  // below. The two takes at the end show the same thing: the first gives true, the second false.
  states->TakeEventAbortRequest();
  G4ExceptionDescription description;
  description << "skip this one";
  EXPECT_NO_THROW(G4Exception("Origin", "Evt01", EventMustBeAborted, description));
  EXPECT_TRUE(states->TakeEventAbortRequest());
  EXPECT_FALSE(states->TakeEventAbortRequest());
}

TEST(StateManager, PauseReachesTheHandler)
{
  G4StateManager* states = G4StateManager::GetStateManager();
  G4String seen;
  states->SetPauseHandler([&](const G4String& prompt) { seen = prompt; });
  states->Pause("EndOfEvent");
  // The handler captures a local by reference, so it is removed before that local goes out of
  // scope.
  states->SetPauseHandler(nullptr);
  EXPECT_EQ(seen, "EndOfEvent");
}

TEST(Allocator, ReusesFreedSlots)
{
  struct Payload { double a[5]; };
  G4Allocator<Payload> pool(4);
  Payload* first = pool.MallocSingle();
  pool.FreeSingle(first);
  EXPECT_EQ(pool.MallocSingle(), first);
  std::vector<Payload*> many;
  // With the reused slot still held, ten more make 11 in use. At four slots a page that takes
  // three pages, filled 4, 4 and 3.
  for (int i = 0; i < 10; ++i) many.push_back(pool.MallocSingle());
  EXPECT_EQ(pool.GetNoPages(), 3u);
  EXPECT_EQ(pool.GetInUse(), 11u);
}

TEST(Random, SeedMakesTheSequenceRepeatable)
{
  G4Random::setTheSeed(12345);
  const double a = G4UniformRand();
  const double b = G4UniformRand();
  G4Random::setTheSeed(12345);
  EXPECT_EQ(G4UniformRand(), a);
  EXPECT_EQ(G4UniformRand(), b);
  EXPECT_GT(a, 0.0);
  EXPECT_LT(a, 1.0);
  EXPECT_EQ(CLHEP::HepRandom::getTheEngine(), G4Random::getTheEngine());
}

TEST(String, HelpersMatchTheirNames)
{
  G4String s("  Mixed Case  ");
  // strip edits the string in place, while to_lower_copy leaves it alone, so the case-sensitive
  // prefix check on "Mix" still holds afterwards.
  G4StrUtil::strip(s);
  EXPECT_EQ(s, "Mixed Case");
  EXPECT_TRUE(s.contains("Case"));
  EXPECT_EQ(G4StrUtil::to_lower_copy(s), "mixed case");
  EXPECT_TRUE(G4StrUtil::starts_with(s, "Mix"));
  EXPECT_TRUE(G4StrUtil::ends_with(s, 'e'));
  EXPECT_EQ(G4StrUtil::icompare("ABC", "abc"), 0);
}

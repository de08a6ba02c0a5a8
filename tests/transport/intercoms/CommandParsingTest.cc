/*
 * Feeds command lines to the process-wide G4UImanager and checks the status that ApplyCommand
 * returns together with the text a TestMessenger is handed. The tables of lines share one
 * parameterised test body; the plain tests after them cover unit conversion, application states,
 * failures raised while a command runs, and a range that cannot be read. A TestMessenger has to be
 * alive while a line is applied, because the /test/ commands belong to it. The
 * RecordingDestination beside it gathers the error text by which a refusal explains itself.
 */
#include <gtest/gtest.h>

#include "G4StateManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4UIcommandStatus.hh"
#include "G4UImanager.hh"
#include "RecordingDestination.hh"
#include "TestMessenger.hh"

namespace
{
// One command line with its expected outcome. When a single parameter is at fault, the status is a
// base code plus the zero-based index of that parameter: "/test/position 1 2 3 MeV" gives
// fParameterOutOfCandidates + 3, because the unit follows x, y and z.
struct ParsingCase
{
  const char* line;
  G4int status;
  // Rows for refused lines leave this empty, and the test body does not compare it for them.
  const char* handedOver;  // what the messenger receives on success
};

// GoogleTest builds a new fixture for each row, so the messenger's call counter and stored values
// start from their initial state. The manager behind ui is shared by the whole process.
class CommandParsing : public ::testing::TestWithParam<ParsingCase>
{
protected:
  TestMessenger messenger;
  RecordingDestination output;
  G4UImanager* ui = G4UImanager::GetUIpointer();
};

// GoogleTest prints a row with this when it reports a parameter; without it the struct would
// appear as raw bytes. It has to stay in the namespace of ParsingCase to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const ParsingCase& c) { return os << c.line; }
}  // namespace

TEST_P(CommandParsing, StatusAndCompletedParameters)
{
  const ParsingCase& c = GetParam();
  const G4int callsBefore = messenger.calls;
  EXPECT_EQ(ui->ApplyCommand(c.line), c.status);
  // The tables write success as 0, the value of fCommandSucceeded. A successful line must reach
  // the messenger exactly once, with omitted parameters filled in and surplus blanks removed.
  if (c.status == fCommandSucceeded) {
    EXPECT_EQ(messenger.calls, callsBefore + 1);
    EXPECT_EQ(messenger.lastValue, c.handedOver);
  }
  else {
    EXPECT_EQ(messenger.calls, callsBefore) << "a refused command must not reach the messenger";
    EXPECT_FALSE(output.err.empty()) << "a refusal says why";
  }
}

// A missing unit is filled in from the command's default, so "6" becomes "6 MeV" and "1 2 3"
// becomes "1 2 3 cm". Unit names are case-sensitive: "mev" is refused at index 1. /test/field has
// a unit category but no default unit, so leaving the unit out is unreadable, while g/cm3 is a
// readable unit of the wrong category. /test/direction takes no unit, and the surplus "mm" is
// dropped.
INSTANTIATE_TEST_SUITE_P(
  Units, CommandParsing,
  ::testing::Values(ParsingCase{"/test/energy 6 MeV", 0, "6 MeV"},
                    ParsingCase{"  /test/energy   6   keV  ", 0, "6 keV"},
                    ParsingCase{"/test/energy 6", 0, "6 MeV"},
                    ParsingCase{"/test/energy 2e-3 GeV", 0, "2e-3 GeV"},
                    ParsingCase{"/test/energy 6 megaelectronvolt", 0, "6 megaelectronvolt"},
                    ParsingCase{"/test/energy 1 mm", fParameterOutOfCandidates + 1, ""},
                    ParsingCase{"/test/energy 1 mev", fParameterOutOfCandidates + 1, ""},
                    ParsingCase{"/test/position 1 2 3 cm", 0, "1 2 3 cm"},
                    ParsingCase{"/test/position 1 2 3", 0, "1 2 3 cm"},
                    ParsingCase{"/test/position 1 2 3 MeV", fParameterOutOfCandidates + 3, ""},
                    ParsingCase{"/test/direction 0 0 1 mm", 0, "0 0 1"},
                    ParsingCase{"/test/direction 0 0 1", 0, "0 0 1"},
                    ParsingCase{"/test/field 1.5 kG", 0, "1.5 kG"},
                    ParsingCase{"/test/field 1.5", fParameterUnreadable + 1, ""},
                    ParsingCase{"/test/field 1.5 g/cm3", fParameterOutOfCandidates + 1, ""}));

// Two kinds of range give different statuses. A range on the whole command reports plain
// fParameterOutOfRange, as for "3 3", which the a == 3 && b == 3 clause excludes. A range on one
// parameter adds its index: b < 100 refuses "1 100" with + 1, while 99.5 passes. Zero is refused
// for energy (energy>0) but accepted for count (count >= 0).
INSTANTIATE_TEST_SUITE_P(
  Ranges, CommandParsing,
  ::testing::Values(ParsingCase{"/test/energy -1 MeV", fParameterOutOfRange, ""},
                    ParsingCase{"/test/energy 0", fParameterOutOfRange, ""},
                    ParsingCase{"/test/direction 0 0 0", fParameterOutOfRange, ""},
                    ParsingCase{"/test/count -1", fParameterOutOfRange, ""},
                    ParsingCase{"/test/count 0", 0, "0"},
                    ParsingCase{"/test/pair 1 0", 0, "1 0"},
                    ParsingCase{"/test/pair 0 1", fParameterOutOfRange, ""},
                    ParsingCase{"/test/pair 1 -0.5", fParameterOutOfRange, ""},
                    ParsingCase{"/test/pair 3 3", fParameterOutOfRange, ""},
                    ParsingCase{"/test/pair 3 3.5", 0, "3 3.5"},
                    ParsingCase{"/test/pair 1 100", fParameterOutOfRange + 1, ""},
                    ParsingCase{"/test/pair 1 99.5", 0, "1 99.5"}));

// A number has to be readable in full and finite: 1e999 is beyond the range of a double, and
// "1.5.2" has text left over. 99999999999 does not fit a 32-bit integer, so /test/count refuses it
// while the long integer of /test/big takes it. Booleans are handed over as typed, not normalised.
// "fast slow" fails as one string, since a last string parameter takes the rest of the line.
INSTANTIATE_TEST_SUITE_P(
  Types, CommandParsing,
  ::testing::Values(ParsingCase{"/test/energy abc MeV", fParameterUnreadable, ""},
                    ParsingCase{"/test/energy inf MeV", fParameterUnreadable, ""},
                    ParsingCase{"/test/energy nan MeV", fParameterUnreadable, ""},
                    ParsingCase{"/test/energy 1e999 MeV", fParameterUnreadable, ""},
                    ParsingCase{"/test/energy 1.5.2 MeV", fParameterUnreadable, ""},
                    ParsingCase{"/test/count 2.5", fParameterUnreadable, ""},
                    ParsingCase{"/test/count 99999999999", fParameterUnreadable, ""},
                    ParsingCase{"/test/count +-3", fParameterUnreadable, ""},
                    ParsingCase{"/test/big 99999999999", 0, "99999999999"},
                    ParsingCase{"/test/flag yes", 0, "yes"},
                    ParsingCase{"/test/flag FALSE", 0, "FALSE"},
                    ParsingCase{"/test/flag maybe", fParameterUnreadable, ""},
                    ParsingCase{"/test/mode fast", 0, "fast"},
                    ParsingCase{"/test/mode medium", fParameterOutOfCandidates, ""},
                    ParsingCase{"/test/mode fast slow", fParameterOutOfCandidates, ""}));

// Only omittable parameters may be left out. "!" asks for the default explicitly, so "4" and "4 !"
// both become "4 2.5". /test/current takes its missing value from GetCurrentValue, where the
// initial 75 mm reads "7.5 cm"; a typed 3 without a unit gets the default mm instead.
INSTANTIATE_TEST_SUITE_P(
  OmittedParameters, CommandParsing,
  ::testing::Values(ParsingCase{"/test/energy", fParameterUnreadable, ""},
                    ParsingCase{"/test/direction 0 0", fParameterUnreadable + 2, ""},
                    ParsingCase{"/test/count", 0, "1"},
                    ParsingCase{"/test/count !", 0, "1"},
                    ParsingCase{"/test/pair 4", 0, "4 2.5"},
                    ParsingCase{"/test/pair 4 !", 0, "4 2.5"},
                    ParsingCase{"/test/pair", fParameterUnreadable, ""},
                    ParsingCase{"/test/current", 0, "7.5 cm"},
                    ParsingCase{"/test/current 3", 0, "3 mm"}));

// A last string parameter keeps its inner blanks and loses the trailing ones. Quotes are removed
// when they enclose the whole value, but stay when text follows the closing quote, as in "a b" c.
// Bytes above 0x7f pass unchanged, so UTF-8 text survives. An unclosed quote makes the first
// parameter unreadable.
INSTANTIATE_TEST_SUITE_P(
  Strings, CommandParsing,
  ::testing::Values(ParsingCase{"/test/label hello", 0, "hello"},
                    ParsingCase{"/test/label hello   big world  ", 0, "hello   big world"},
                    ParsingCase{"/test/label \"quoted words\"", 0, "quoted words"},
                    ParsingCase{"/test/label \"a b\" c", 0, "\"a b\" c"},
                    ParsingCase{"/test/label caf\xc3\xa9 \xe2\x86\x91", 0, "caf\xc3\xa9 \xe2\x86\x91"},
                    ParsingCase{"/test/pair \"5\" 1", 0, "5 1"},
                    ParsingCase{"/test/pair \"5 1", fParameterUnreadable, ""}));

// A path has to start with a slash and name a command, not a directory. Control characters,
// including tab, line feed and delete, refuse the whole typed line, so text after a line feed
// cannot run as a second command. An unknown alias has a status of its own.
INSTANTIATE_TEST_SUITE_P(
  RefusedLines, CommandParsing,
  ::testing::Values(ParsingCase{"/test/nothere 1", fCommandNotFound, ""},
                    ParsingCase{"test/energy 1", fCommandNotFound, ""},
                    ParsingCase{"/test/", fCommandNotFound, ""},
                    ParsingCase{"/test/energy/ 1", fCommandNotFound, ""},
                    ParsingCase{"/control/shell ls", fCommandNotFound, ""},
                    ParsingCase{"/test/label a\n/control/echo smuggled", fParameterUnreadable, ""},
                    ParsingCase{"/test/label a\rb", fParameterUnreadable, ""},
                    ParsingCase{"/test/label a\tb", fParameterUnreadable, ""},
                    ParsingCase{"/test/label \x1b[31mred", fParameterUnreadable, ""},
                    ParsingCase{"/test/label a\x7f", fParameterUnreadable, ""},
                    ParsingCase{"/test/label {undefinedAlias}", fAliasNotFound, ""}));

// Follows the text on to the messenger's typed getters, which turn number and unit into Geant4
// internal units.
TEST(CommandValues, MessengerReadsValuesInInternalUnits)
{
  TestMessenger messenger;
  RecordingDestination output;
  G4UImanager* ui = G4UImanager::GetUIpointer();

  ASSERT_EQ(ui->ApplyCommand("/test/energy 1.5 keV"), 0);
  EXPECT_DOUBLE_EQ(messenger.energyValue, 1.5 * keV);
  ASSERT_EQ(ui->ApplyCommand("/test/energy 2"), 0);
  EXPECT_DOUBLE_EQ(messenger.energyValue, 2 * MeV);
  ASSERT_EQ(ui->ApplyCommand("/test/position 1 -2 3 m"), 0);
  EXPECT_EQ(messenger.vectorValue, G4ThreeVector(1 * m, -2 * m, 3 * m));
  // The trailing "cm" is dropped before the getter sees the text, so the components stay 0.6 and
  // 0.8 and are not scaled.
  ASSERT_EQ(ui->ApplyCommand("/test/direction 0 0.6 0.8 cm"), 0);
  EXPECT_EQ(messenger.vectorValue, G4ThreeVector(0, 0.6, 0.8));
  ASSERT_EQ(ui->ApplyCommand("/test/flag y"), 0);
  EXPECT_TRUE(messenger.boolValue);
  ASSERT_EQ(ui->ApplyCommand("/test/flag 0"), 0);
  EXPECT_FALSE(messenger.boolValue);

  // Taking the current value keeps its unit: 7.5 cm, not 7.5 mm.
  ASSERT_EQ(ui->ApplyCommand("/test/current"), 0);
  EXPECT_DOUBLE_EQ(messenger.currentLength, 75 * mm);
  // The answer comes from the messenger's GetCurrentValue. The energy was last set by "2", and it
  // is written back in the default unit.
  EXPECT_EQ(ui->GetCurrentValues("/test/energy"), "2 MeV");
}

// Text made from a value has to read back as the same value, and text that cannot be read gives
// zero instead of an error.
TEST(CommandValues, ConversionHelpersRoundTrip)
{
  EXPECT_EQ(G4UIcommand::ConvertToString(0.1), "0.1");
  // One third has no finite decimal form, so this passes only if the text carries enough digits to
  // restore the double.
  EXPECT_DOUBLE_EQ(G4UIcommand::ConvertToDouble(G4UIcommand::ConvertToString(1. / 3.)), 1. / 3.);
  EXPECT_EQ(G4UIcommand::ConvertToString(true), "1");
  EXPECT_EQ(G4UIcommand::ConvertToString(G4long(-12345678901)), "-12345678901");
  EXPECT_EQ(G4UIcommand::ConvertToString(1.5 * cm, "cm"), "1.5 cm");
  // The vector is in internal units, which are millimetres for lengths, so 10, 20, 30 is written
  // as 1 2 3 cm.
  EXPECT_EQ(G4UIcommand::ConvertToString(G4ThreeVector(10, 20, 30), "cm"), "1 2 3 cm");
  EXPECT_DOUBLE_EQ(G4UIcommand::ConvertToDimensionedDouble("2 g/cm3"), 2 * g / cm3);
  EXPECT_EQ(G4UIcommand::ConvertToDimensioned3Vector("1 2 3 um"),
            G4ThreeVector(1 * um, 2 * um, 3 * um));
  // Two components are too few for a vector; the result is the zero vector, not (1, 2, 0).
  EXPECT_EQ(G4UIcommand::ConvertTo3Vector("1 2"), G4ThreeVector());
  EXPECT_EQ(G4UIcommand::ConvertToInt("12"), 12);
  EXPECT_EQ(G4UIcommand::ConvertToInt("twelve"), 0);
  EXPECT_TRUE(G4UIcommand::ConvertToBool("True"));
  EXPECT_FALSE(G4UIcommand::ConvertToBool("no"));
  // A kilogauss is 1000 gauss, and 10000 gauss make one tesla, hence 0.1 tesla.
  EXPECT_DOUBLE_EQ(G4UIcommand::ValueOf("kG"), 0.1 * tesla);
  EXPECT_EQ(G4UIcommand::CategoryOf("deg"), "Angle");
}

TEST(CommandStates, RefusedOutsideTheirStates)
{
  TestMessenger messenger;
  RecordingDestination output;
  G4UImanager* ui = G4UImanager::GetUIpointer();
  G4StateManager* states = G4StateManager::GetStateManager();
  // The application state is shared by the whole process, so it is put back at the end; left in
  // Quit, it would make later tests' commands fail.
  const G4ApplicationState saved = states->GetCurrentState();

  ASSERT_TRUE(states->SetNewState(G4State_PreInit));
  EXPECT_FALSE(messenger.idleOnly->IsAvailable());
  EXPECT_EQ(ui->ApplyCommand("/test/sub/idleOnly"), fIllegalApplicationState);
  // The message names the state that blocked the command, not just the refusal.
  EXPECT_NE(output.err.find("PreInit"), std::string::npos);
  ASSERT_TRUE(states->SetNewState(G4State_Idle));
  EXPECT_EQ(ui->ApplyCommand("/test/sub/idleOnly"), fCommandSucceeded);
  // Commands without a restriction run in every working state, not after Quit.
  ASSERT_TRUE(states->SetNewState(G4State_EventProc));
  EXPECT_EQ(ui->ApplyCommand("/test/count 2"), fCommandSucceeded);
  ASSERT_TRUE(states->SetNewState(G4State_Quit));
  EXPECT_EQ(ui->ApplyCommand("/test/count 2"), fIllegalApplicationState);
  states->SetNewState(saved);
}

// A command can fail after its parameters were accepted, either by calling CommandFailed or by
// raising a fatal G4Exception. Both come back as status 1 with the text on the error stream, and
// neither escapes ApplyCommand.
TEST(CommandFailures, MessengerFailuresAndExceptionsBecomeStatuses)
{
  TestMessenger messenger;
  RecordingDestination output;
  G4UImanager* ui = G4UImanager::GetUIpointer();

  EXPECT_EQ(ui->ApplyCommand("/test/sub/failing"), 1);
  EXPECT_NE(output.err.find("refused on purpose"), std::string::npos);
  EXPECT_EQ(ui->ApplyCommand("/test/sub/throwing"), 1);
  EXPECT_NE(output.err.find("thrown on purpose"), std::string::npos);
  // The failure does not stick to the command.
  EXPECT_EQ(messenger.failing->IfCommandFailed(), 1);
  EXPECT_EQ(ui->ApplyCommand("/test/count 3"), 0);
}

// A range with an unknown name cannot be evaluated. The value 5 would satisfy the command's usual
// count >= 0, so the refusal shows that a broken range blocks the command and does not count as no
// range.
TEST(CommandRanges, UnreadableRangeRefusesInsteadOfAccepting)
{
  TestMessenger messenger;
  RecordingDestination output;
  messenger.count->SetRange("count >= unknownName");
  EXPECT_EQ(G4UImanager::GetUIpointer()->ApplyCommand("/test/count 5"), fParameterOutOfRange);
  EXPECT_NE(output.err.find("unknownName"), std::string::npos);
}

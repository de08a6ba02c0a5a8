/*
 * Checks G4UIrangeExpression by itself, without commands or a manager. An expression is compiled
 * once against a list of names and then evaluated against values given in the same order as those
 * names.
 */
#include <gtest/gtest.h>

#include "G4UIrangeExpression.hh"

TEST(RangeExpression, PrecedenceAndOperatorsWithXTwoAndYThree)
{
  const std::vector<G4String> names = {"x", "y"};
  // Bound by position: x is 2 and y is 3. Operators of equal rank group from the left, so y / x *
  // 2 is 1.5 * 2 = 3. A bare number counts as true unless it is zero, which is why "x - 2" does
  // not hold.
  const G4double values[] = {2., 3.};
  const std::pair<const char*, G4bool> cases[] = {
    {"x>0 && y>=0", true},          {"x > 2", false},
    {"x >= 2", true},               {"x < y", true},
    {"x <= 1.9", false},            {"x == 2 && y != 2", true},
    {"1 + x * y == 7", true},       {"(1 + x) * y == 9", true},
    {"y - x - 1 == 0", true},       {"y / x * 2 == 3", true},
    {"-x < 0", true},               {"- -x == 2", true},
    {"!(x > 1)", false},            {"!x == 0", true},
    {"x < 0 || y > 2 && x > 5", false},
    {"x < 0 || y > 2 && x > 1", true},
    {"(x < 0 || y > 2) && x > 1", true},
    {"x > 1e-3 && y < 3.5E+0", true},
    {"x", true},                    {"x - 2", false},
  };
  for (const auto& [text, holds] : cases) {
    G4UIrangeExpression expression;
    G4String error;
    ASSERT_TRUE(expression.Compile(text, names, error)) << text << ": " << error;
    EXPECT_EQ(expression.Holds(values), holds) << text;
  }
}

TEST(RangeExpression, SyntaxErrorsAreReportedNotGuessed)
{
  const std::vector<G4String> names = {"x"};
  for (const char* text : {"", "x >", "x >> 1", "z > 0", "x > (1", "x > 1)", "x = 1", "x > 1.2.3",
                           "x & 1", "x > 1 2"}) {
    G4UIrangeExpression expression;
    G4String error;
    EXPECT_FALSE(expression.Compile(text, names, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    // A failed compile must leave the expression unusable.
    EXPECT_FALSE(expression.IsCompiled());
  }
}

#ifndef G4UIparsing_hh
#define G4UIparsing_hh

#include <string_view>

#include "G4Types.hh"

// Text-to-value rules shared by parameters, commands and the manager. Numbers
// are read independently of the C locale: a Qt program runs under the user's
// locale, where strtod would stop at the decimal point.
namespace G4UIparsing
{
// Strict forms: an optional sign and digits for integers; an optional sign,
// digits with an optional point and exponent for reals. Overflow, "inf" and
// "nan" are refused.
G4bool ParseInt(std::string_view text, G4int& value);
G4bool ParseLong(std::string_view text, G4long& value);
G4bool ParseDouble(std::string_view text, G4double& value);
// Y, N, YES, NO, T, F, TRUE, FALSE, 1, 0 in any letter case.
G4bool ParseBool(std::string_view text, G4bool& value);

// Anything below a blank, and DEL: one line is one command.
G4bool HasControlCharacter(std::string_view text);

std::string_view Trim(std::string_view text);

// One blank-separated word of a parameter list. A word opened by a double
// quote runs to the closing quote; `value` is the word without its quotes.
struct Token
{
  std::string_view raw;
  std::string_view value;
  std::size_t begin = 0;
  G4bool quoted = false;
  G4bool unterminated = false;
};

// Walks the words of a text without copying it.
class Tokenizer
{
public:
  explicit Tokenizer(std::string_view text) : fText(text) {}
  G4bool Next(Token& token);
  std::string_view Text() const { return fText; }

private:
  std::string_view fText;
  std::size_t fPos = 0;
};

// Formats a real as the shortest text that reads back as the same value.
void AppendDouble(std::string& out, G4double value);
}  // namespace G4UIparsing

#endif

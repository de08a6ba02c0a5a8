/*
 * Turns text into numbers, booleans and words, and reals back into text, without consulting the
 * locale. The number readers first check the whole spelling by hand and then let from_chars
 * convert it, since from_chars alone would accept a readable prefix or words such as "inf". They
 * write the result only on success, so a caller's value survives a failed read. The tokenizer
 * hands out views into the text it was given, which must outlive its tokens.
 */
#include "G4UIparsing.hh"

#include <charconv>
#include <cmath>
#include <string>

namespace G4UIparsing
{
namespace
{
G4bool IsDigit(char c) { return c >= '0' && c <= '9'; }
G4bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Leaves the digits of an integer after an optional sign; from_chars takes no '+'.
G4bool IntegerDigits(std::string_view& text)
{
  // Without this test "+-5" would lose its plus and then be read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] == '-') return false;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::size_t i = (!text.empty() && text.front() == '-') ? 1 : 0;
  // Nothing is left after the sign, which refuses "", "+" and "-".
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

template <class Int>
G4bool ParseInteger(std::string_view text, Int& value)
{
  if (!IntegerDigits(text)) return false;
  Int result{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // An overflow shows up as an error code: 2147483648 does not fit a 32-bit integer and is
  // refused, not wrapped.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = result;
  return true;
}
}  // namespace

G4bool ParseInt(std::string_view text, G4int& value) { return ParseInteger(text, value); }
G4bool ParseLong(std::string_view text, G4long& value) { return ParseInteger(text, value); }

G4bool ParseDouble(std::string_view text, G4double& value)
{
  if (text.size() > 1 && text[0] == '+' && text[1] == '-') return false;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::size_t i = (!text.empty() && text.front() == '-') ? 1 : 0;
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." does
  // not.
  std::size_t mantissaDigits = 0;
  while (i < text.size() && IsDigit(text[i])) { ++i; ++mantissaDigits; }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) { ++i; ++mantissaDigits; }
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) { ++i; ++exponentDigits; }
    // An exponent mark needs digits after it: "1e-3" is read, "1e" and "1e+" are refused.
    if (exponentDigits == 0) return false;
  }
  if (i != text.size()) return false;
  G4double result = 0.;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // Besides overflow such as "1e999", from_chars reports an error for a nonzero number too small
  // to represent, so that is refused as well.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(result))
    return false;
  value = result;
  return true;
}

G4bool ParseBool(std::string_view text, G4bool& value)
{
  static constexpr std::string_view yes[] = {"Y", "YES", "T", "TRUE", "1"};
  static constexpr std::string_view no[] = {"N", "NO", "F", "FALSE", "0"};
  const auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Only ASCII letters are folded, and only in the input, so the words in both tables have to
      // stay in capitals.
      const char c = (a[i] >= 'a' && a[i] <= 'z') ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
      if (c != b[i]) return false;
    }
    return true;
  };
  for (std::string_view word : yes)
    if (same(text, word)) { value = true; return true; }
  for (std::string_view word : no)
    if (same(text, word)) { value = false; return true; }
  return false;
}

G4bool HasControlCharacter(std::string_view text)
{
  for (const char c : text) {
    // Where char is signed, bytes of UTF-8 text above 0x7f would be negative and look like control
    // characters; the cast prevents that. A tab does count as one here, although the tokenizer
    // treats it as a blank.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

std::string_view Trim(std::string_view text)
{
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A quote is special only at the start of a word. The closing quote ends the word even with no
// blank after it, so "a b"c gives the words a b and c, whereas x"a b" is split at the blank into
// x"a and b".
G4bool Tokenizer::Next(Token& token)
{
  while (fPos < fText.size() && IsBlank(fText[fPos])) ++fPos;
  if (fPos >= fText.size()) return false;
  token = Token();
  token.begin = fPos;
  if (fText[fPos] == '"') {
    token.quoted = true;
    const std::size_t close = fText.find('"', fPos + 1);
    if (close == std::string_view::npos) {
      // The rest of the text becomes the word and the flag is set; it is for the caller to decide
      // whether to refuse it.
      token.unterminated = true;
      token.raw = fText.substr(fPos);
      token.value = fText.substr(fPos + 1);
      fPos = fText.size();
    }
    else {
      token.raw = fText.substr(fPos, close + 1 - fPos);
      token.value = fText.substr(fPos + 1, close - fPos - 1);
      fPos = close + 1;
    }
    return true;
  }
  std::size_t end = fPos;
  while (end < fText.size() && !IsBlank(fText[end])) ++end;
  token.raw = token.value = fText.substr(fPos, end - fPos);
  fPos = end;
  return true;
}

void AppendDouble(std::string& out, G4double value)
{
  // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308, so
  // 32 are enough.
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error == std::errc()) out.append(buffer, end);
}
}  // namespace G4UIparsing

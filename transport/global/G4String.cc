/*
 * Implements the string helpers: case conversion, stripping, substring tests and a case-blind
 * comparison. The plain forms edit their argument in place, and the _copy forms take it by value
 * and run the plain form on that copy.
 */
#include "G4String.hh"

#include <algorithm>
#include <cctype>

namespace G4StrUtil
{
std::string& to_lower(std::string& s)
{
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which plain char can yield.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string& to_upper(std::string& s)
{
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string to_lower_copy(std::string s) { return to_lower(s); }
std::string to_upper_copy(std::string s) { return to_upper(s); }

void lstrip(std::string& s, char c)
{
  const auto pos = s.find_first_not_of(c);
  // With nothing but c in the string, pos is npos and the whole string is erased.
  s.erase(0, pos == std::string::npos ? s.size() : pos);
}

void rstrip(std::string& s, char c)
{
  const auto pos = s.find_last_not_of(c);
  // For "ab  " the last kept position is 1, so erasing starts at 2.
  s.erase(pos == std::string::npos ? 0 : pos + 1);
}

void strip(std::string& s, char c)
{
  // Trimming the tail first leaves fewer characters to shift when the front is erased.
  rstrip(s, c);
  lstrip(s, c);
}

std::string lstrip_copy(std::string s, char c) { lstrip(s, c); return s; }
std::string rstrip_copy(std::string s, char c) { rstrip(s, c); return s; }
std::string strip_copy(std::string s, char c) { strip(s, c); return s; }

bool contains(const std::string& s, std::string_view ss) { return s.find(ss) != std::string::npos; }
bool contains(const std::string& s, char c) { return s.find(c) != std::string::npos; }

bool starts_with(const std::string& s, std::string_view ss)
{
  return s.size() >= ss.size() && s.compare(0, ss.size(), ss) == 0;
}
bool starts_with(const std::string& s, char c) { return !s.empty() && s.front() == c; }

bool ends_with(const std::string& s, std::string_view ss)
{
  // The size test comes first because the unsigned subtraction would wrap for a longer suffix. An
  // empty suffix matches.
  return s.size() >= ss.size() && s.compare(s.size() - ss.size(), ss.size(), ss) == 0;
}
bool ends_with(const std::string& s, char c) { return !s.empty() && s.back() == c; }

int icompare(std::string_view lhs, std::string_view rhs)
{
  const auto n = std::min(lhs.size(), rhs.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int a = std::tolower(static_cast<unsigned char>(lhs[i]));
    const int b = std::tolower(static_cast<unsigned char>(rhs[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  // A common prefix is settled by length: "ab" against "ABC" gives -1, "abc" against "ABC" gives
  // 0.
  if (lhs.size() == rhs.size()) return 0;
  return lhs.size() < rhs.size() ? -1 : 1;
}
}  // namespace G4StrUtil

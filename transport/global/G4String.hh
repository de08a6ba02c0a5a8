/*
 * Extends std::string with implicit conversions in both directions and a few search and compare
 * members, and declares free helpers that work on any std::string. Since G4String derives publicly
 * from std::string, it can be passed to those helpers directly, including the ones that modify in
 * place.
 */
#ifndef G4String_hh
#define G4String_hh

#include <string>
#include <string_view>

#include "G4Types.hh"

// The kernel's string: a std::string with the few conveniences callers expect.
class G4String : public std::string
{
public:
  using std::string::string;
  // Declaring the constructors below suppresses the implicit default one, and inherited
  // constructors do not replace it.
  G4String() = default;
  G4String(const std::string& s) : std::string(s) {}
  G4String(std::string&& s) : std::string(std::move(s)) {}
  G4String(const G4String&) = default;
  G4String(G4String&&) = default;
  G4String& operator=(const G4String&) = default;
  G4String& operator=(G4String&&) = default;

  // The pointer belongs to this string and is invalid once the string is modified or destroyed.
  operator const char*() const { return c_str(); }

  G4bool contains(std::string_view s) const { return find(s) != npos; }
  G4bool contains(char c) const { return find(c) != npos; }
  // Case-sensitive, unlike icompare; rely only on the sign of the result.
  G4int compareTo(std::string_view s) const { return compare(s); }
};

// Free string helpers, as the kernel's callers use them.
namespace G4StrUtil
{
std::string& to_lower(std::string& s);
std::string& to_upper(std::string& s);
std::string to_lower_copy(std::string s);
std::string to_upper_copy(std::string s);
void lstrip(std::string& s, char c = ' ');
void rstrip(std::string& s, char c = ' ');
void strip(std::string& s, char c = ' ');
std::string lstrip_copy(std::string s, char c = ' ');
std::string rstrip_copy(std::string s, char c = ' ');
std::string strip_copy(std::string s, char c = ' ');
bool contains(const std::string& s, std::string_view ss);
bool contains(const std::string& s, char c);
bool starts_with(const std::string& s, std::string_view ss);
bool starts_with(const std::string& s, char c);
bool ends_with(const std::string& s, std::string_view ss);
bool ends_with(const std::string& s, char c);
int icompare(std::string_view lhs, std::string_view rhs);
}  // namespace G4StrUtil

#endif

/*
 * Implements the colour's clamping, arithmetic and name lookup. The constructors and setters pass
 * each component through Clamp, and the operators build their results with the constructor, so
 * sums and scalings stay within [0, 1] as well.
 */
#include "G4Colour.hh"

#include <algorithm>
#include <ostream>

namespace
{
G4double Clamp(G4double x)
{
  // NaN compares false both ways and would pass through; treat it as 0.
  if (!(x > 0.)) return 0.;
  return std::min(x, 1.);
}
}  // namespace

G4Colour::G4Colour(G4double r, G4double g, G4double b, G4double a)
  : fRed(Clamp(r)), fGreen(Clamp(g)), fBlue(Clamp(b)), fAlpha(Clamp(a))
{
}

G4Colour::G4Colour(const G4ThreeVector& v) : G4Colour(v.x(), v.y(), v.z(), 1.) {}

void G4Colour::SetRed(G4double r) { fRed = Clamp(r); }
void G4Colour::SetGreen(G4double g) { fGreen = Clamp(g); }
void G4Colour::SetBlue(G4double b) { fBlue = Clamp(b); }
void G4Colour::SetAlpha(G4double a) { fAlpha = Clamp(a); }

G4bool G4Colour::operator==(const G4Colour& c) const
{
  // Exact comparison is enough for a colour to equal itself, because Clamp lets no NaN into a
  // component.
  return fRed == c.fRed && fGreen == c.fGreen && fBlue == c.fBlue && fAlpha == c.fAlpha;
}

G4Colour G4Colour::operator+(const G4Colour& c) const
{
  // Opacity is added too: opaque red plus opaque green gives alpha 2, clamped to 1, hence opaque
  // yellow.
  return G4Colour(fRed + c.fRed, fGreen + c.fGreen, fBlue + c.fBlue, fAlpha + c.fAlpha);
}

G4Colour G4Colour::operator*(G4double x) const
{
  // Opacity scales with the rest, so white times 0.5 is a half-transparent grey.
  return G4Colour(fRed * x, fGreen * x, fBlue * x, fAlpha * x);
}

G4bool G4Colour::GetColour(const G4String& key, G4Colour& result)
{
  struct Named
  {
    const char* name;
    G4Colour (*make)();
  };
  // Names here must be lower case, since the key is lowered before the exact comparison.
  static const Named named[] = {
    {"white", White}, {"gray", Gray},   {"grey", Grey},       {"black", Black},
    {"brown", Brown}, {"red", Red},     {"green", Green},     {"blue", Blue},
    {"cyan", Cyan},   {"magenta", Magenta}, {"yellow", Yellow},
  };
  const std::string lower = G4StrUtil::to_lower_copy(key);
  for (const Named& n : named) {
    if (lower == n.name) {
      result = n.make();
      return true;
    }
  }
  return false;
}

std::ostream& operator<<(std::ostream& os, const G4Colour& c)
{
  return os << '(' << c.GetRed() << ',' << c.GetGreen() << ',' << c.GetBlue() << ','
            << c.GetAlpha() << ')';
}

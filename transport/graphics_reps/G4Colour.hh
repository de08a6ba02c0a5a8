#ifndef G4Colour_hh
#define G4Colour_hh

#include <iosfwd>

#include "G4String.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"

// A colour with opacity; every component lies in [0, 1] (values outside are
// clamped on the way in).
class G4Colour
{
public:
  G4Colour(G4double r = 1., G4double g = 1., G4double b = 1., G4double a = 1.);
  // Red, green and blue from x, y and z; opaque.
  G4Colour(const G4ThreeVector& v);

  G4double GetRed() const { return fRed; }
  G4double GetGreen() const { return fGreen; }
  G4double GetBlue() const { return fBlue; }
  G4double GetAlpha() const { return fAlpha; }
  void SetRed(G4double r);
  void SetGreen(G4double g);
  void SetBlue(G4double b);
  void SetAlpha(G4double a);

  operator G4ThreeVector() const { return G4ThreeVector(fRed, fGreen, fBlue); }

  G4bool operator==(const G4Colour& c) const;
  G4bool operator!=(const G4Colour& c) const { return !(*this == c); }
  // Component-wise sum and scaling, clamped like any other colour.
  G4Colour operator+(const G4Colour& c) const;
  G4Colour operator*(G4double x) const;

  static G4Colour White() { return G4Colour(1.0, 1.0, 1.0); }
  static G4Colour Gray() { return G4Colour(0.5, 0.5, 0.5); }
  static G4Colour Grey() { return G4Colour(0.5, 0.5, 0.5); }
  static G4Colour Black() { return G4Colour(0.0, 0.0, 0.0); }
  static G4Colour Brown() { return G4Colour(0.45, 0.25, 0.0); }
  static G4Colour Red() { return G4Colour(1.0, 0.0, 0.0); }
  static G4Colour Green() { return G4Colour(0.0, 1.0, 0.0); }
  static G4Colour Blue() { return G4Colour(0.0, 0.0, 1.0); }
  static G4Colour Cyan() { return G4Colour(0.0, 1.0, 1.0); }
  static G4Colour Magenta() { return G4Colour(1.0, 0.0, 1.0); }
  static G4Colour Yellow() { return G4Colour(1.0, 1.0, 0.0); }

  // The named colour above whose name matches key, ignoring case ("grey"
  // and "gray" both); false, leaving result alone, for an unknown name.
  static G4bool GetColour(const G4String& key, G4Colour& result);

private:
  G4double fRed;
  G4double fGreen;
  G4double fBlue;
  G4double fAlpha;
};

std::ostream& operator<<(std::ostream& os, const G4Colour& c);

#endif

/*
 * Collects the drawing settings that visible objects carry, as a plain value that can be copied
 * and compared. A default object is visible, with the default colour, an unbroken line of width 1
 * and no forced style. Forcing is held as a flag and a style together, and the SetForce methods
 * change both through SetForced so that one style at most applies.
 */
#ifndef G4VisAttributes_hh
#define G4VisAttributes_hh

#include <iosfwd>

#include "G4Colour.hh"
#include "G4Types.hh"

// How a volume is to be drawn: visibility, colour, line width and an
// optional forced drawing style.
class G4VisAttributes
{
public:
  enum LineStyle { unbroken, dashed, dotted };
  // The values 0, 1 and 2 index the name table used for printing, so a new style needs a name
  // there too.
  enum ForcedDrawingStyle { wireframe, solid, cloud };

  G4VisAttributes() = default;
  // Not explicit, so a bare bool can be passed where attributes are expected; the colour
  // constructor below works the same way.
  G4VisAttributes(G4bool visibility) : fVisible(visibility) {}
  G4VisAttributes(const G4Colour& colour) : fColour(colour) {}
  G4VisAttributes(G4bool visibility, const G4Colour& colour) : fVisible(visibility), fColour(colour) {}

  // One shared attributes object that hides what it is given to.
  static const G4VisAttributes& GetInvisible();

  G4bool IsVisible() const { return fVisible; }
  void SetVisibility(G4bool visibility = true) { fVisible = visibility; }
  G4bool IsDaughtersInvisible() const { return fDaughtersInvisible; }
  // Kept apart from fVisible: setting either flag leaves the other as it was.
  void SetDaughtersInvisible(G4bool invisible = true) { fDaughtersInvisible = invisible; }

  const G4Colour& GetColour() const { return fColour; }
  const G4Colour& GetColor() const { return fColour; }
  void SetColour(const G4Colour& colour) { fColour = colour; }
  void SetColor(const G4Colour& colour) { fColour = colour; }
  // The components are clamped to [0, 1] by the G4Colour constructor, and the colour is opaque
  // unless a is given.
  void SetColour(G4double r, G4double g, G4double b, G4double a = 1.) { fColour = G4Colour(r, g, b, a); }
  void SetColor(G4double r, G4double g, G4double b, G4double a = 1.) { fColour = G4Colour(r, g, b, a); }

  G4double GetLineWidth() const { return fLineWidth; }
  // Widths below 1 are raised to 1.
  void SetLineWidth(G4double width) { fLineWidth = width < 1. ? 1. : width; }
  LineStyle GetLineStyle() const { return fLineStyle; }
  void SetLineStyle(LineStyle style) { fLineStyle = style; }

  // The last of SetForceWireframe(true), SetForceSolid(true) or
  // SetForceCloud(true) wins; setting the current one to false releases it.
  void SetForceWireframe(G4bool force = true) { SetForced(wireframe, force); }
  // For example, solid on, wireframe on, then solid off leaves wireframe forced, because solid is
  // no longer the current style.
  void SetForceSolid(G4bool force = true) { SetForced(solid, force); }
  void SetForceCloud(G4bool force = true) { SetForced(cloud, force); }
  G4bool IsForceDrawingStyle() const { return fForceDrawingStyle; }
  // Has a meaning only while IsForceDrawingStyle() is true; otherwise it returns the last style
  // forced, or wireframe if there was none.
  ForcedDrawingStyle GetForcedDrawingStyle() const { return fForcedStyle; }
  // The flag must be tested too, since wireframe is also the initial value of the style.
  G4bool IsForcedWireframe() const { return fForceDrawingStyle && fForcedStyle == wireframe; }
  G4bool IsForcedSolid() const { return fForceDrawingStyle && fForcedStyle == solid; }

  G4bool IsForceAuxEdgeVisible() const { return fForceAuxEdgeVisible; }
  void SetForceAuxEdgeVisible(G4bool visible = true) { fForceAuxEdgeVisible = visible; }

  // A field added to this class must be added to this comparison as well, or objects that differ
  // in it will compare equal.
  G4bool operator==(const G4VisAttributes& a) const;
  G4bool operator!=(const G4VisAttributes& a) const { return !(*this == a); }

private:
  void SetForced(ForcedDrawingStyle style, G4bool force);

  G4bool fVisible = true;
  G4bool fDaughtersInvisible = false;
  G4Colour fColour;
  G4double fLineWidth = 1.;
  LineStyle fLineStyle = unbroken;
  G4bool fForceDrawingStyle = false;
  // Not reset when forcing is released, so read it together with fForceDrawingStyle.
  ForcedDrawingStyle fForcedStyle = wireframe;
  G4bool fForceAuxEdgeVisible = false;
};

std::ostream& operator<<(std::ostream& os, const G4VisAttributes& a);

#endif

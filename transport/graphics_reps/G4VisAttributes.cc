/*
 * Holds the shared invisible object, the rule for forcing a drawing style, and the comparison and
 * printing of attributes.
 */
#include "G4VisAttributes.hh"

#include <ostream>

const G4VisAttributes& G4VisAttributes::GetInvisible()
{
  static const G4VisAttributes invisible(false);
  return invisible;
}

void G4VisAttributes::SetForced(ForcedDrawingStyle style, G4bool force)
{
  if (force) {
    fForceDrawingStyle = true;
    // Replaces any style forced earlier, so at most one is in force.
    fForcedStyle = style;
  } else if (fForcedStyle == style) {
    // Reached only when the style being released is the stored one; releasing solid while
    // wireframe is forced changes nothing.
    fForceDrawingStyle = false;
  }
}

G4bool G4VisAttributes::operator==(const G4VisAttributes& a) const
{
  // The stored style counts only while forcing is on, so an object whose forced solid was released
  // equals one that never had it.
  return fVisible == a.fVisible && fDaughtersInvisible == a.fDaughtersInvisible &&
         fColour == a.fColour && fLineWidth == a.fLineWidth && fLineStyle == a.fLineStyle &&
         fForceDrawingStyle == a.fForceDrawingStyle &&
         (!fForceDrawingStyle || fForcedStyle == a.fForcedStyle) &&
         fForceAuxEdgeVisible == a.fForceAuxEdgeVisible;
}

// Line style and the auxiliary-edge flag are not printed, so objects that print alike may still
// differ.
std::ostream& operator<<(std::ostream& os, const G4VisAttributes& a)
{
  os << "visible " << (a.IsVisible() ? "yes" : "no") << ", colour " << a.GetColour()
     << ", line width " << a.GetLineWidth();
  if (a.IsDaughtersInvisible()) os << ", daughters invisible";
  if (a.IsForceDrawingStyle()) {
    // Indexed by ForcedDrawingStyle, so the order must follow that enum.
    static const char* const names[] = {"wireframe", "solid", "cloud"};
    os << ", forced " << names[a.GetForcedDrawingStyle()];
  }
  return os;
}

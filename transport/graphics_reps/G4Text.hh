#ifndef G4Text_hh
#define G4Text_hh

#include "G4String.hh"
#include "G4VMarker.hh"

// A text drawn at a point, facing the viewer; its screen size is the font
// size in pixels.
class G4Text : public G4VMarker
{
public:
  enum Layout { left, centre, right };

  explicit G4Text(const G4String& text, const G4Point3D& position = G4Point3D())
    : G4VMarker(position), fText(text)
  {}

  const G4String& GetText() const { return fText; }
  void SetText(const G4String& text) { fText = text; }
  Layout GetLayout() const { return fLayout; }
  void SetLayout(Layout layout) { fLayout = layout; }

private:
  G4String fText;
  Layout fLayout = left;
};

#endif

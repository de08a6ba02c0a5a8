#ifndef G4VMarker_hh
#define G4VMarker_hh

#include "G4Point3D.hh"
#include "G4Visible.hh"

// A marker at a point. Its size is either a world size (a length, scaled with
// the view) or a screen size (pixels, whatever the zoom). Both are kept: a
// world size above 0 wins, then a screen size above 0; with neither the
// viewer's default marker size applies. So the order in which a caller sets
// them does not matter.
class G4VMarker : public G4Visible
{
public:
  enum FillStyle { noFill, hashed, filled };
  enum SizeType { none, world, screen };

  G4VMarker() = default;
  explicit G4VMarker(const G4Point3D& position) : fPosition(position) {}
  ~G4VMarker() override = default;

  const G4Point3D& GetPosition() const { return fPosition; }
  void SetPosition(const G4Point3D& position) { fPosition = position; }

  SizeType GetSizeType() const;
  // The size in force for its type (0 for none).
  G4double GetSize() const;

  G4double GetWorldSize() const { return fWorldSize; }
  G4double GetWorldDiameter() const { return fWorldSize; }
  G4double GetWorldRadius() const { return fWorldSize / 2.; }
  G4double GetScreenSize() const { return fScreenSize; }
  G4double GetScreenDiameter() const { return fScreenSize; }
  G4double GetScreenRadius() const { return fScreenSize / 2.; }
  // Negative sizes are taken as 0.
  void SetWorldSize(G4double size);
  void SetWorldDiameter(G4double diameter) { SetWorldSize(diameter); }
  void SetWorldRadius(G4double radius) { SetWorldSize(2. * radius); }
  void SetScreenSize(G4double size);
  void SetScreenDiameter(G4double diameter) { SetScreenSize(diameter); }
  void SetScreenRadius(G4double radius) { SetScreenSize(2. * radius); }
  void SetDiameter(SizeType type, G4double diameter);
  void SetRadius(SizeType type, G4double radius) { SetDiameter(type, 2. * radius); }

  FillStyle GetFillStyle() const { return fFillStyle; }
  void SetFillStyle(FillStyle style) { fFillStyle = style; }

private:
  G4Point3D fPosition;
  G4double fWorldSize = 0.;
  G4double fScreenSize = 0.;
  FillStyle fFillStyle = noFill;
};

#endif

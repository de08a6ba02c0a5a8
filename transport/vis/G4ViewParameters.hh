#ifndef G4ViewParameters_hh
#define G4ViewParameters_hh

#include <iosfwd>

#include "G4Colour.hh"
#include "G4Point3D.hh"
#include "G4String.hh"
#include "G4Types.hh"
#include "G4Vector3D.hh"

// How a viewer looks at its scene: drawing style, background, camera and
// picking. The camera looks from the viewpoint direction (target to camera)
// at the scene's standard target point moved by the current target point;
// projection is orthogonal, the zoom factor dividing the scene's radius to
// give the half-height of the view.
class G4ViewParameters
{
public:
  enum DrawingStyle { wireframe, hsr, cloud };

  G4ViewParameters() = default;

  DrawingStyle GetDrawingStyle() const { return fDrawingStyle; }
  void SetDrawingStyle(DrawingStyle style) { fDrawingStyle = style; }
  static G4String DrawingStyleName(DrawingStyle style);

  const G4Colour& GetBackgroundColour() const { return fBackground; }
  void SetBackgroundColour(const G4Colour& colour) { fBackground = colour; }

  // Unit vectors; a zero vector is refused (the direction stays as it was).
  const G4Vector3D& GetViewpointDirection() const { return fViewpointDirection; }
  void SetViewpointDirection(const G4Vector3D& direction);
  const G4Vector3D& GetUpVector() const { return fUpVector; }
  void SetUpVector(const G4Vector3D& up);

  // Offset of the target from the scene's standard target point.
  const G4Point3D& GetCurrentTargetPoint() const { return fCurrentTargetPoint; }
  void SetCurrentTargetPoint(const G4Point3D& point) { fCurrentTargetPoint = point; }

  G4double GetZoomFactor() const { return fZoomFactor; }
  // Factors that are not above 0 are refused.
  void SetZoomFactor(G4double factor);
  void MultiplyZoomFactor(G4double multiplier);

  G4bool IsPicking() const { return fPicking; }
  void SetPicking(G4bool picking) { fPicking = picking; }
  G4bool IsAutoRefresh() const { return fAutoRefresh; }
  void SetAutoRefresh(G4bool autoRefresh) { fAutoRefresh = autoRefresh; }

  // What the viewer was asked for its window when it was made ("600",
  // "windowID 42").
  const G4String& GetXGeometryString() const { return fXGeometryString; }
  void SetXGeometryString(const G4String& hint) { fXGeometryString = hint; }

  // Whether the camera (viewpoint, up vector, target, zoom) is the same.
  G4bool CameraEquals(const G4ViewParameters& other) const;
  G4bool operator==(const G4ViewParameters& other) const;
  G4bool operator!=(const G4ViewParameters& other) const { return !(*this == other); }

private:
  DrawingStyle fDrawingStyle = wireframe;
  G4Colour fBackground = G4Colour::Black();
  G4Vector3D fViewpointDirection = G4Vector3D(0., 0., 1.);
  G4Vector3D fUpVector = G4Vector3D(0., 1., 0.);
  G4Point3D fCurrentTargetPoint;
  G4double fZoomFactor = 1.;
  G4bool fPicking = false;
  G4bool fAutoRefresh = true;
  G4String fXGeometryString;
};

std::ostream& operator<<(std::ostream& os, const G4ViewParameters& vp);

#endif

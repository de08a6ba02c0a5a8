/*
 * Guards the camera values against unusable input, compares parameter sets and prints them. The
 * setters ignore a bad value silently, so a caller that wants to report one must test it first.
 */
#include "G4ViewParameters.hh"

#include <ostream>

G4String G4ViewParameters::DrawingStyleName(DrawingStyle style)
{
  switch (style) {
    case wireframe:
      return "wireframe";
    case hsr:
      return "surface";
    case cloud:
      return "cloud";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

void G4ViewParameters::SetViewpointDirection(const G4Vector3D& direction)
{
  // The test keeps unit() from being applied to a zero vector; (0, 0, 5) is stored as (0, 0, 1).
  if (direction.mag2() > 0.) fViewpointDirection = direction.unit();
}

void G4ViewParameters::SetUpVector(const G4Vector3D& up)
{
  if (up.mag2() > 0.) fUpVector = up.unit();
}

void G4ViewParameters::SetZoomFactor(G4double factor)
{
  if (factor > 0.) fZoomFactor = factor;
}

void G4ViewParameters::MultiplyZoomFactor(G4double multiplier)
{
  // Relative to the present zoom: 2 multiplied by 1.5 gives 3, and a multiplier of 0.5 halves it.
  if (multiplier > 0.) fZoomFactor *= multiplier;
}

G4bool G4ViewParameters::CameraEquals(const G4ViewParameters& other) const
{
  // Components are compared exactly, without a tolerance, so a rounding difference counts as a
  // changed camera.
  return fViewpointDirection == other.fViewpointDirection && fUpVector == other.fUpVector &&
         fCurrentTargetPoint == other.fCurrentTargetPoint && fZoomFactor == other.fZoomFactor;
}

G4bool G4ViewParameters::operator==(const G4ViewParameters& other) const
{
  return CameraEquals(other) && fDrawingStyle == other.fDrawingStyle &&
         fBackground == other.fBackground && fPicking == other.fPicking &&
         fAutoRefresh == other.fAutoRefresh && fXGeometryString == other.fXGeometryString;
}

std::ostream& operator<<(std::ostream& os, const G4ViewParameters& vp)
{
  return os << "  Drawing style: " << G4ViewParameters::DrawingStyleName(vp.GetDrawingStyle())
            << "\n  Background colour: " << vp.GetBackgroundColour()
            << "\n  Viewpoint direction: " << vp.GetViewpointDirection()
            << "\n  Up vector: " << vp.GetUpVector()
            << "\n  Current target point: " << vp.GetCurrentTargetPoint()
            << "\n  Zoom factor: " << vp.GetZoomFactor()
            << "\n  Picking: " << (vp.IsPicking() ? "true" : "false")
            << "\n  Window size hint: " << vp.GetXGeometryString();
}

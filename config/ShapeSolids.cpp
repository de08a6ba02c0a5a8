/*
 * Turns the shape settings of the detector or of a scene object into a Geant4 solid. Both callers
 * hand their fields to one shared builder, converting angles from degrees on the way, and the
 * builder picks the solid class by shape type. Lengths are full extents in millimetres, Geant4's
 * internal unit, until the builder halves them.
 */
#include "RunConfiguration.h"
#include "ZTRObjectConfiguration.h"
#include "ZTRShape.h"

#include "G4Box.hh"
#include "G4Cons.hh"
#include "G4CutTubs.hh"
#include "G4Para.hh"
#include "G4Sphere.hh"
#include "G4SystemOfUnits.hh"
#include "G4Torus.hh"
#include "G4Trd.hh"
#include "G4Tubs.hh"

// Angles must arrive in Geant4 units. Each shape uses only some of the parameters and ignores the
// rest. A new solid is created on every call, and Geant4 enters it in its solid store.
G4VSolid* ZTRShape::buildSolid(Type type, const G4String& name, const G4ThreeVector& lowNorm,
                               const G4ThreeVector& highNorm, double sizeX, double baseHoleWidth, double topWidth,
                               double topHoleWidth, double ringWidth, double sizeY, double topY, double sizeZ,
                               double startAngle, double endAngle, double polarAngle, double spanAngle,
                               double paraAlpha, double paraTheta, double paraPhi)
{
  // Geant4 takes a start angle and an extent, not an end angle.
  const double span = azimuthalSpan(startAngle, endAngle);
  switch (type) {
  // The end marker is built as a plain box.
  case Box:
  case LastElement:
    return new G4Box(name, sizeX / 2, sizeY / 2, sizeZ / 2);
  case Skewed_Box:
    return new G4Para(name, sizeX / 2, sizeY / 2, sizeZ / 2, paraAlpha, paraTheta, paraPhi);
  case Tube:
    return new G4Tubs(name, baseHoleWidth / 2, sizeX / 2, sizeZ / 2, startAngle, span);
  case Angled_Tube:
    return new G4CutTubs(name, baseHoleWidth / 2, sizeX / 2, sizeZ / 2, startAngle, span, lowNorm, highNorm);
  // Here polarAngle and spanAngle are already the start and extent of the polar angle, so they go
  // in unchanged.
  case Sphere:
    return new G4Sphere(name, baseHoleWidth / 2, sizeX / 2, startAngle, span, polarAngle, spanAngle);
  case Cone:
    // The base radii belong to the -z end and the top radii to the +z end.
    return new G4Cons(name, baseHoleWidth / 2, sizeX / 2, topHoleWidth / 2, topWidth / 2, sizeZ / 2, startAngle,
                      span);
  case Trapezoid:
    return new G4Trd(name, sizeX / 2, topWidth / 2, sizeY / 2, topY / 2, sizeZ / 2);
  case Torus:
    // The last radius is that of the ring's centre line; the first two bound the tube's
    // cross-section.
    return new G4Torus(name, baseHoleWidth / 2, sizeX / 2, ringWidth / 2, startAngle, span);
  }
  return nullptr;
}

G4VSolid* buildDetectorSolid()
{
  // Reads the global record at the time of the call, so later changes do not reach a solid already
  // built.
  const RunConfiguration& c = runConfiguration;
  return ZTRShape::buildSolid(c.detectorShape, "Detector", c.detectorShapeLowNorm, c.detectorShapeHighNorm,
                              c.detectorSize.x(), c.detectorShapeBaseHoleWidth, c.detectorShapeTopWidth,
                              c.detectorShapeTopHoleWidth, c.detectorShapeRingWidth, c.detectorSize.y(),
                              c.detectorShapeTopY, c.detectorSize.z(), c.detectorShapeStartAngle * deg,
                              c.detectorShapeEndAngle * deg, c.detectorShapePolarAngle * deg,
                              c.detectorShapeSpanAngle * deg, c.detectorShapeParaAlpha * deg,
                              c.detectorShapeParaTheta * deg, c.detectorShapeParaPhi * deg);
}

G4VSolid* ZTRObjectConfiguration::buildSolid() const
{
  return ZTRShape::buildSolid(shape, name.toStdString(), shapeLowNorm, shapeHighNorm, size.x(), shapeBaseHoleWidth,
                              shapeTopWidth, shapeTopHoleWidth, shapeRingWidth, size.y(), shapeTopY, size.z(),
                              shapeStartAngle * deg, shapeEndAngle * deg, shapePolarAngle * deg,
                              shapeSpanAngle * deg, shapeParaAlpha * deg, shapeParaTheta * deg, shapeParaPhi * deg);
}

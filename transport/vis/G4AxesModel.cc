/*
 * Builds three labelled arrows once, in the constructor, and hands them to a scene handler
 * whenever the model is described. One arrow mesh is made along +z, then copied, turned and moved
 * for each axis. The meshes are stored without the model transform, which is applied to the extent
 * here and passed along with each primitive when drawing.
 */
#include "G4AxesModel.hh"

#include <algorithm>
#include <memory>

#include "G4PhysicalConstants.hh"
#include "G4SolidMesh.hh"
#include "G4VSceneHandler.hh"

namespace
{
// An arrow of the given length along +z from the origin: a shaft and a
// conical head, as one closed mesh.
G4Polyhedron* ArrowAlongZ(G4double length, G4double width)
{
  // For length 100 and width 2 the shaft has radius 1, the head has radius 2.5 and length 10, and
  // the shaft ends at 90. The cap at half the length keeps some shaft on short, wide arrows.
  const G4double shaft = 0.5 * width;
  const G4double head = 1.25 * width;
  const G4double headLength = std::min(5. * width, 0.5 * length);
  G4SolidMesh::Profile profile;
  profile.points = {
    {0., 0.}, {shaft, 0.}, {shaft, length - headLength}, {head, length - headLength}, {0., length}};
  profile.loops = {{0, 1, 2, 3, 4}};
  return G4SolidMesh::Revolve(profile, 0., twopi, true);
}
}  // namespace

G4AxesModel::G4AxesModel(G4double x0, G4double y0, G4double z0, G4double length,
                         G4double arrowWidth, const G4String& colourString,
                         const G4String& description, G4bool withAnnotation, G4double textSize,
                         const G4Transform3D& transform)
  : fWithAnnotation(withAnnotation), fTransform(transform)
{
  fType = "Axes";
  fGlobalTag = fType;
  fGlobalDescription = fType + ": " + description;
  // Written as a negation so that NaN is refused too; the model then has no axes and draws
  // nothing.
  if (!(length > 0.)) return;
  if (!(arrowWidth > 0.)) arrowWidth = length / 50.;

  G4Colour common = G4Colour::White();
  const G4bool automatic = colourString == "auto";
  if (!automatic) G4Colour::GetColour(colourString, common);

  const G4Point3D origin(x0, y0, z0);
  // Turn the +z arrow onto each axis.
  const G4Transform3D turns[3] = {G4RotateY3D(halfpi), G4RotateX3D(-halfpi), G4Transform3D()};
  const G4Colour autoColours[3] = {G4Colour::Red(), G4Colour::Green(), G4Colour::Blue()};
  const char* names[3] = {"x", "y", "z"};
  const G4Vector3D directions[3] = {G4Vector3D(1, 0, 0), G4Vector3D(0, 1, 0), G4Vector3D(0, 0, 1)};
  const std::unique_ptr<G4Polyhedron> arrow(ArrowAlongZ(length, arrowWidth));
  for (G4int a = 0; a < 3; ++a) {
    G4Polyhedron mesh(*arrow);
    // The rightmost factor acts first: turn about the origin, then move to (x0, y0, z0).
    mesh.Transform(G4Translate3D(x0, y0, z0) * turns[a]);
    G4VisAttributes va(automatic ? autoColours[a] : common);
    va.SetForceSolid(true);
    // At length 100 and width 2 the label sits 104 from the origin, beyond the tip.
    G4Text label(names[a], origin + directions[a] * (length + 2. * arrowWidth));
    label.SetScreenSize(textSize);
    label.SetVisAttributes(va);
    fAxes.push_back({std::move(mesh), va, label});
  }

  // The box starts at the transformed origin and grows over the arrow vertices; labels add nothing
  // to it.
  G4Point3D lo = fTransform * origin;
  G4Point3D hi = lo;
  for (const Axis& axis : fAxes) {
    for (const G4Point3D& vertex : axis.arrow.GetVertices()) {
      const G4Point3D p = fTransform * vertex;
      lo.set(std::min(lo.x(), p.x()), std::min(lo.y(), p.y()), std::min(lo.z(), p.z()));
      hi.set(std::max(hi.x(), p.x()), std::max(hi.y(), p.y()), std::max(hi.z(), p.z()));
    }
  }
  fExtent = G4VisExtent(lo.x(), hi.x(), lo.y(), hi.y(), lo.z(), hi.z());
}

void G4AxesModel::DescribeYourselfTo(G4VSceneHandler& sceneHandler)
{
  for (const Axis& axis : fAxes) {
    sceneHandler.AddPrimitive(axis.arrow, fTransform, axis.attributes);
    if (fWithAnnotation) sceneHandler.AddPrimitive(axis.label, fTransform);
  }
}

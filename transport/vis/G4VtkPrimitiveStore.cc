/*
 * Collects lines, markers, text and solids and turns them into VTK props that a renderer can show.
 * Geometry is gathered in batches, each with one actor, so that many primitives cost few actors:
 * lines are grouped by width, points by size, and surfaces share a single batch. Positions are
 * transformed as they are added, so the actors need no placement of their own. The Add methods
 * fill the batches, AppendProps hands out the actors, and Clear drops everything for a fresh
 * start.
 */
#include "G4VtkPrimitiveStore.hh"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <unordered_map>

#include <vtkActor.h>
#include <vtkBillboardTextActor3D.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkTextProperty.h>
#include <vtkUnsignedCharArray.h>

#include "G4Circle.hh"
#include "G4PhysicalConstants.hh"
#include "G4Polyhedron.hh"
#include "G4Polyline.hh"
#include "G4SolidMesh.hh"
#include "G4Text.hh"
#include "G4VisAttributes.hh"

namespace
{
// Screen size of a marker that says none.
constexpr G4double kDefaultMarkerSize = 5.;
constexpr G4double kDefaultTextSize = 12.;
// Points spread over one solid in the cloud style, and their size.
constexpr G4int kCloudPoints = 2000;
constexpr G4double kCloudPointSize = 2.;

// Stands in for missing attributes, so callers need no null check. The defaults are static because
// a reference to them is returned.
const G4VisAttributes& AttributesOf(const G4Visible& visible)
{
  static const G4VisAttributes defaults;
  const G4VisAttributes* va = visible.GetVisAttributes();
  return va != nullptr ? *va : defaults;
}

// Expects components from 0 to 1 and rounds to the nearest byte: 0.5 gives 127.5 and so 128.
std::array<unsigned char, 4> Rgba(const G4Colour& c)
{
  auto byte = [](G4double x) { return static_cast<unsigned char>(std::lround(255. * x)); };
  return {byte(c.GetRed()), byte(c.GetGreen()), byte(c.GetBlue()), byte(c.GetAlpha())};
}

// A sphere of radius 1, for markers of a world size.
const G4Polyhedron& UnitSphere()
{
  // Built at the first use and then kept, since each marker of a world size is this same mesh,
  // scaled and moved.
  static const std::unique_ptr<G4Polyhedron> sphere(
    G4SolidMesh::Revolve(G4SolidMesh::SphereSection(0., 1., 0., pi), 0., twopi, true));
  return *sphere;
}

// Not normalised: the length is twice the area of the triangle, which the cloud style uses, and it
// is zero for a degenerate one. The corners (0,0,0), (1,0,0) and (0,1,0) give (0,0,1), an area of
// 0.5.
G4Vector3D FaceNormal(const std::vector<G4Point3D>& v, const std::array<G4int, 3>& t)
{
  return (v[t[1]] - v[t[0]]).cross(v[t[2]] - v[t[0]]);
}
}  // namespace

// One data set with its mapper and actor. Colours belong to cells, so each cell inserted must be
// matched by one AddColour, in the same order; otherwise later cells take the wrong colours. Touch
// has to follow once the cells are in.
struct G4VtkPrimitiveStore::Batch
{
  enum Kind { vertices, polylines, facets };

  explicit Batch(Kind kind)
  {
    colours->SetNumberOfComponents(4);
    colours->SetName("Colours");
    data->SetPoints(points);
    if (kind == vertices)
      data->SetVerts(cells);
    else if (kind == polylines)
      data->SetLines(cells);
    else
      data->SetPolys(cells);
    data->GetCellData()->SetScalars(colours);
    mapper->SetInputData(data);
    // Cell colours leave points free of colour, so neighbouring faces of a mesh can share them.
    mapper->SetScalarModeToUseCellData();
    // The four bytes are used as the colour itself and are not looked up in a colour table.
    mapper->SetColorModeToDirectScalars();
    mapper->ScalarVisibilityOn();
    actor->SetMapper(mapper);
  }

  vtkIdType AddPoint(const G4Point3D& p) { return points->InsertNextPoint(p.x(), p.y(), p.z()); }
  void AddColour(const G4Colour& colour)
  {
    const auto rgba = Rgba(colour);
    colours->InsertNextTypedTuple(rgba.data());
  }
  // Tells the pipeline the data grew.
  void Touch()
  {
    // The arrays are filled in place, and VTK decides by modification time whether to rebuild;
    // without this, a batch already drawn could go on showing its old contents.
    points->Modified();
    cells->Modified();
    colours->Modified();
    data->Modified();
  }

  vtkNew<vtkPoints> points;
  vtkNew<vtkCellArray> cells;
  vtkNew<vtkUnsignedCharArray> colours;
  vtkNew<vtkPolyData> data;
  vtkNew<vtkPolyDataMapper> mapper;
  vtkNew<vtkActor> actor;
};

G4VtkPrimitiveStore::G4VtkPrimitiveStore() = default;
// Defined after Batch, because deleting a batch through its unique_ptr needs the complete type.
G4VtkPrimitiveStore::~G4VtkPrimitiveStore() = default;

// Width is a property of the actor, not of a cell, so each distinct width needs its own batch,
// made when it is first asked for.
G4VtkPrimitiveStore::Batch& G4VtkPrimitiveStore::Lines(G4double width)
{
  std::unique_ptr<Batch>& batch = fLines[width];
  if (!batch) {
    batch = std::make_unique<Batch>(Batch::polylines);
    batch->actor->GetProperty()->SetLineWidth(static_cast<float>(width));
    // Lines carry their colour whatever the lights.
    batch->actor->GetProperty()->LightingOff();
  }
  return *batch;
}

// As with line width, the point size belongs to the actor, so there is one batch for each size.
G4VtkPrimitiveStore::Batch& G4VtkPrimitiveStore::Points(G4double size)
{
  std::unique_ptr<Batch>& batch = fPoints[size];
  if (!batch) {
    batch = std::make_unique<Batch>(Batch::vertices);
    batch->actor->GetProperty()->SetPointSize(static_cast<float>(size));
    batch->actor->GetProperty()->RenderPointsAsSpheresOn();
  }
  return *batch;
}

// One batch is enough, as colour is the only thing that differs between surfaces and is kept for
// each cell.
G4VtkPrimitiveStore::Batch& G4VtkPrimitiveStore::Surfaces()
{
  if (!fSurfaces) fSurfaces = std::make_unique<Batch>(Batch::facets);
  return *fSurfaces;
}

void G4VtkPrimitiveStore::AddPolyline(const G4Polyline& line, const G4Transform3D& transform)
{
  if (line.size() < 2) return;
  const G4VisAttributes& va = AttributesOf(line);
  if (!va.IsVisible()) return;
  Batch& batch = Lines(va.GetLineWidth());
  // The cell is opened with its number of points, and exactly that many have to follow.
  batch.cells->InsertNextCell(static_cast<vtkIdType>(line.size()));
  for (const G4Point3D& p : line) batch.cells->InsertCellPoint(batch.AddPoint(transform * p));
  batch.AddColour(va.GetColour());
  batch.Touch();
}

// A marker with a world size becomes a real sphere that grows and shrinks with the view; one with
// a screen size, or with none, becomes a point of fixed size on the screen.
void G4VtkPrimitiveStore::AddCircle(const G4Circle& circle, const G4Transform3D& transform)
{
  const G4VisAttributes& va = AttributesOf(circle);
  if (!va.IsVisible()) return;
  const G4Point3D centre = transform * circle.GetPosition();
  if (circle.GetSizeType() == G4VMarker::world) {
    const G4double radius = circle.GetWorldRadius();
    // Scales first and then moves: with radius 2 and centre (10, 0, 0), the sphere's point (1, 0,
    // 0) lands on (12, 0, 0). Only the centre goes through the caller's transform, so that
    // transform does not change the radius.
    const G4Transform3D place =
      G4Translate3D(centre.x(), centre.y(), centre.z()) * G4Scale3D(radius, radius, radius);
    G4VisAttributes solid(va);
    // A style forced by the attributes overrides the one passed to AddPolyhedron, so without this
    // a marker with forced wireframe would be drawn as edges.
    solid.SetForceSolid(true);
    AddPolyhedron(UnitSphere(), place, solid, G4ViewParameters::hsr);
    return;
  }
  const G4double size =
    circle.GetSizeType() == G4VMarker::screen ? circle.GetScreenSize() : kDefaultMarkerSize;
  Batch& batch = Points(size);
  batch.cells->InsertNextCell(1);
  batch.cells->InsertCellPoint(batch.AddPoint(centre));
  batch.AddColour(va.GetColour());
  batch.Touch();
}

void G4VtkPrimitiveStore::AddText(const G4Text& text, const G4Transform3D& transform)
{
  const G4VisAttributes& va = AttributesOf(text);
  if (!va.IsVisible()) return;
  const G4Point3D p = transform * text.GetPosition();
  // A billboard keeps facing the camera; only its anchor is a point in space. Text has an actor to
  // itself, since its string and layout cannot be shared.
  vtkNew<vtkBillboardTextActor3D> actor;
  actor->SetInput(text.GetText().c_str());
  actor->SetPosition(p.x(), p.y(), p.z());
  vtkTextProperty* property = actor->GetTextProperty();
  const G4double size = text.GetScreenSize() > 0. ? text.GetScreenSize() : kDefaultTextSize;
  property->SetFontSize(static_cast<int>(std::lround(size)));
  const G4Colour& c = va.GetColour();
  property->SetColor(c.GetRed(), c.GetGreen(), c.GetBlue());
  property->SetOpacity(c.GetAlpha());
  switch (text.GetLayout()) {
    case G4Text::left:
      property->SetJustificationToLeft();
      break;
    case G4Text::centre:
      property->SetJustificationToCentered();
      break;
    case G4Text::right:
      property->SetJustificationToRight();
      break;
  }
  fTexts.emplace_back(actor);
}

// Draws a solid as faces, scattered points or edges. A style forced by the attributes wins over
// the viewer's. The vertices are transformed once at the top, so areas and normals below are those
// of the placed solid.
void G4VtkPrimitiveStore::AddPolyhedron(const G4Polyhedron& mesh, const G4Transform3D& transform,
                                        const G4VisAttributes& attributes,
                                        G4ViewParameters::DrawingStyle style)
{
  if (!attributes.IsVisible() || mesh.GetNoFacets() == 0) return;
  if (attributes.IsForceDrawingStyle()) {
    switch (attributes.GetForcedDrawingStyle()) {
      case G4VisAttributes::wireframe:
        style = G4ViewParameters::wireframe;
        break;
      case G4VisAttributes::solid:
        style = G4ViewParameters::hsr;
        break;
      case G4VisAttributes::cloud:
        style = G4ViewParameters::cloud;
        break;
    }
  }
  std::vector<G4Point3D> vertices;
  vertices.reserve(mesh.GetVertices().size());
  for (const G4Point3D& v : mesh.GetVertices()) vertices.push_back(transform * v);
  const auto& triangles = mesh.GetTriangles();
  const G4Colour& colour = attributes.GetColour();

  if (style == G4ViewParameters::hsr) {
    Batch& batch = Surfaces();
    const vtkIdType first = batch.points->GetNumberOfPoints();
    for (const G4Point3D& v : vertices) batch.AddPoint(v);
    for (const auto& t : triangles) {
      // Triangle indices count from the mesh's own first vertex, so they are shifted by the points
      // already in the batch: with 8 points there, triangle (0, 1, 2) becomes (8, 9, 10).
      const vtkIdType ids[3] = {first + t[0], first + t[1], first + t[2]};
      batch.cells->InsertNextCell(3, ids);
      batch.AddColour(colour);
    }
    batch.Touch();
    return;
  }

  if (style == G4ViewParameters::cloud) {
    // Area-weighted points, the same ones each time the solid is drawn.
    std::vector<G4double> cumulative;
    cumulative.reserve(triangles.size());
    G4double area = 0.;
    for (const auto& t : triangles) {
      area += 0.5 * FaceNormal(vertices, t).mag();
      // Running totals let one random number pick a triangle in proportion to its area. Areas 1
      // and 3 give totals 1 and 4; a draw of 0.2 * 4 = 0.8 picks the first triangle and 0.5 * 4 =
      // 2 the second.
      cumulative.push_back(area);
    }
    // Without area there is nothing to spread points over.
    if (!(area > 0.)) return;
    std::mt19937 engine(12345u);
    std::uniform_real_distribution<G4double> uniform(0., 1.);
    Batch& batch = Points(kCloudPointSize);
    for (G4int i = 0; i < kCloudPoints; ++i) {
      const auto it =
        std::lower_bound(cumulative.begin(), cumulative.end(), uniform(engine) * area);
      // The minimum keeps the index valid should the search run past the last total.
      const auto& t =
        triangles[std::min<std::size_t>(it - cumulative.begin(), triangles.size() - 1)];
      G4double u = uniform(engine), w = uniform(engine);
      // The two numbers cover a parallelogram twice the size of the triangle. Points in the far
      // half are turned back into the near one, which keeps the density even: (0.7, 0.6) becomes
      // (0.3, 0.4).
      if (u + w > 1.) {
        u = 1. - u;
        w = 1. - w;
      }
      const G4Point3D p = vertices[t[0]] + u * (vertices[t[1]] - vertices[t[0]]) +
                          w * (vertices[t[2]] - vertices[t[0]]);
      batch.cells->InsertNextCell(1);
      batch.cells->InsertCellPoint(batch.AddPoint(p));
      batch.AddColour(colour);
    }
    batch.Touch();
    return;
  }

  // Wireframe: an edge is drawn where it bounds the mesh or where the two
  // faces sharing it are not coplanar.
  struct Edge
  {
    G4int a, b;
    // Unit normal of the first face met with this edge; later faces are compared with it.
    G4Vector3D normal;
    G4int faces;
    G4bool crease;
  };
  std::vector<Edge> edges;
  std::unordered_map<std::uint64_t, std::size_t> index;
  for (const auto& t : triangles) {
    G4Vector3D n = FaceNormal(vertices, t);
    // A triangle without area has no direction to compare, so it is left out and does not count as
    // a face of its edges.
    if (!(n.mag2() > 0.)) continue;
    n = n.unit();
    for (G4int k = 0; k < 3; ++k) {
      // Neighbouring triangles usually run along their common edge in opposite directions; putting
      // the smaller index first gives both the same key.
      const G4int a = std::min(t[k], t[(k + 1) % 3]);
      const G4int b = std::max(t[k], t[(k + 1) % 3]);
      const std::uint64_t key =
        (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b);
      // The map stores a position in the vector, not a pointer, because push_back may move the
      // edges.
      const auto [it, inserted] = index.emplace(key, edges.size());
      if (inserted) {
        edges.push_back({a, b, n, 1, false});
        continue;
      }
      Edge& e = edges[it->second];
      ++e.faces;
      // One minus the cosine of the angle between the faces. The two halves of a cube's side give
      // 0 and hide their diagonal; two sides meeting at a right angle give 1. The small tolerance
      // absorbs rounding in the normals.
      if (1. - e.normal.dot(n) > 1.e-9) e.crease = true;
    }
  }
  Batch& batch = Lines(attributes.GetLineWidth());
  // Position in the batch of each mesh vertex, or -1 while it has not been added. Edges that meet
  // share a point, and vertices used only by hidden edges are not added.
  std::vector<vtkIdType> pointOf(vertices.size(), -1);
  for (const Edge& e : edges) {
    // Hides an edge only between exactly two coplanar faces; one with a single face is a border
    // and is drawn, as is one shared by three or more.
    if (e.faces == 2 && !e.crease) continue;
    for (const G4int v : {e.a, e.b})
      if (pointOf[v] < 0) pointOf[v] = batch.AddPoint(vertices[v]);
    const vtkIdType ids[2] = {pointOf[e.a], pointOf[e.b]};
    batch.cells->InsertNextCell(2, ids);
    batch.AddColour(colour);
  }
  batch.Touch();
}

// The store gives up its hold on the actors here, so pointers obtained earlier from AppendProps
// must not be relied on afterwards unless something else holds a reference.
void G4VtkPrimitiveStore::Clear()
{
  fLines.clear();
  fPoints.clear();
  fSurfaces.reset();
  fTexts.clear();
}

// Looks for batches and texts, not for cells inside the batches.
G4bool G4VtkPrimitiveStore::IsEmpty() const
{
  return fLines.empty() && fPoints.empty() && !fSurfaces && fTexts.empty();
}

// Adds to the caller's list without clearing it. The pointers carry no ownership, and a batch
// contributes one prop however many primitives it holds.
void G4VtkPrimitiveStore::AppendProps(std::vector<vtkProp*>& props) const
{
  if (fSurfaces) props.push_back(fSurfaces->actor);
  for (const auto& entry : fLines) props.push_back(entry.second->actor);
  for (const auto& entry : fPoints) props.push_back(entry.second->actor);
  for (const auto& text : fTexts) props.push_back(text);
}

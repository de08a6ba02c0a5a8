/*
 * Checks what reaches the VTK renderer when scenes are drawn, by counting props, lines, facets and
 * points and by comparing bounds in millimetres. Most tests install a geometry, build a scene and
 * open a viewer by command, in that order, and then look up the drawn data by kind: 'l' for lines,
 * 'p' for polygons and 'v' for vertices. The first test also adds an actor of its own, to show
 * that the viewer handles only the props it made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <vtkActor.h>
#include <vtkBillboardTextActor3D.h>
#include <vtkCellData.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

#include "G4Box.hh"
#include "G4Circle.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4PVParameterised.hh"
#include "G4PVPlacement.hh"
#include "G4Polyhedron.hh"
#include "G4Polyline.hh"
#include "G4Scene.hh"
#include "G4SolidMesh.hh"
#include "G4SystemOfUnits.hh"
#include "G4Tubs.hh"
#include "G4UImanager.hh"
#include "G4VModel.hh"
#include "G4VPVParameterisation.hh"
#include "G4VSceneHandler.hh"
#include "G4VVisManager.hh"
#include "G4VisAttributes.hh"
#include "G4VtkViewer.hh"
#include "VisFixture.hh"

namespace
{
// Cubes of 1 cm edge in an n x n x n block centred on the origin.
class CubeGrid : public G4VPVParameterisation
{
public:
  explicit CubeGrid(G4int n) : fN(n) {}
  void ComputeTransformation(const G4int copyNo, G4VPhysicalVolume* pv) const override
  {
    // The copy number runs fastest along x, then y, then z: with n = 2, copy 5 is i = 1, j = 0, k
    // = 1.
    const G4int i = copyNo % fN, j = (copyNo / fN) % fN, k = copyNo / (fN * fN);
    // Centre of the first cube, in cm: -0.5 for n = 2 and -9.5 for n = 20, which puts the block's
    // middle at the origin.
    const G4double offset = -0.5 * fN + 0.5;
    pv->SetTranslation(G4ThreeVector(offset + i, offset + j, offset + k) * cm);
  }

private:
  G4int fN;
};

// VisibleGrid takes no arguments, so the size reaches it through this global, which must be set
// before the geometry is built.
G4int gGridSize = 2;
G4VPhysicalVolume* VisibleGrid()
{
  G4Material* vacuum = G4NistManager::Instance()->FindOrBuildMaterial("G4_Galactic");
  auto* worldLV = new G4LogicalVolume(new G4Box("World", 1 * m, 1 * m, 1 * m), vacuum, "World");
  // World and block are invisible, so that the lines found later can only stand for the cells.
  worldLV->SetVisAttributes(G4VisAttributes::GetInvisible());
  auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);
  // Makes the block exactly as large as the cells together: n cubes of 1 cm need a half-length of
  // n/2 cm.
  const G4double half = 0.5 * gGridSize * cm;
  auto* blockLV = new G4LogicalVolume(new G4Box("Block", half, half, half), vacuum, "Block");
  blockLV->SetVisAttributes(G4VisAttributes::GetInvisible());
  // The shift along z shows up in the drawn bounds, which proves that the mother's placement is
  // applied to the cells.
  new G4PVPlacement(nullptr, G4ThreeVector(0, 0, 50 * cm), blockLV, "Block", worldLV, false, 0);
  auto* cellLV =
    new G4LogicalVolume(new G4Box("Cell", 0.5 * cm, 0.5 * cm, 0.5 * cm), vacuum, "Cell");
  cellLV->SetVisAttributes(G4VisAttributes(G4Colour::Green()));
  new G4PVParameterised("Cells", cellLV, blockLV, kUndefined, gGridSize * gGridSize * gGridSize,
                        new CubeGrid(gGridSize));
  return world;
}

// The mesh is made anew for each call and belongs to the caller, hence the unique_ptr.
G4int FacetsOf(const G4VSolid& solid)
{
  const std::unique_ptr<G4Polyhedron> mesh(solid.CreatePolyhedron());
  return mesh->GetNoFacets();
}

// Returns copies of the texts, so the list stays usable after the models have been removed from
// the scene.
std::vector<G4String> Descriptions(const std::vector<G4Scene::Model>& models)
{
  std::vector<G4String> out;
  for (const G4Scene::Model& m : models) out.push_back(m.fpModel->GetGlobalDescription());
  return out;
}
}  // namespace

TEST_F(VisTest, DrawViewAndClearViewTouchOnlyTheViewersProps)
{
  UseGeometry(BoxAndTube);
  ASSERT_EQ(Apply("/vis/drawVolume"), 0);
  ASSERT_EQ(Apply("/vis/open VtkQt windowID 7"), 0);
  G4VtkViewer* viewer = CurrentVtkViewer();
  vtkRenderer* renderer = viewer->GetRenderer();
  // Added behind the viewer's back, as an application would; it has to survive every clear and
  // redraw below.
  vtkNew<vtkActor> programActor;
  renderer->AddActor(programActor);

  viewer->ClearView();
  EXPECT_TRUE(viewer->GetShownProps().empty());
  // The one item left is the program's actor.
  EXPECT_EQ(renderer->GetViewProps()->GetNumberOfItems(), 1);
  EXPECT_TRUE(renderer->HasViewProp(programActor));

  viewer->DrawView();
  const auto shown = viewer->GetShownProps().size();
  ASSERT_GT(shown, 0u);
  // The viewer's own props plus the program's actor, which the viewer does not list among those it
  // shows.
  EXPECT_EQ(renderer->GetViewProps()->GetNumberOfItems(), static_cast<int>(shown) + 1);
  EXPECT_TRUE(renderer->HasViewProp(programActor));
  viewer->DrawView();  // Drawing twice adds nothing twice.
  EXPECT_EQ(renderer->GetViewProps()->GetNumberOfItems(), static_cast<int>(shown) + 1);

  // Wireframe: the box's 12 edges and the tube's two rims and side lines;
  // neither the invisible world nor the hidden box, nor flat faces' diagonals.
  const G4int segments = G4SolidMesh::Segments(360 * deg);
  vtkPolyData* lines = FindData(renderer, 'l');
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->GetNumberOfLines(), 12 + 3 * segments);
  EXPECT_EQ(FindData(renderer, 'p'), nullptr);
  double bounds[6];
  lines->GetBounds(bounds);
  // The extremes come from different solids, so both placements are covered by one set of bounds.
  EXPECT_NEAR(bounds[0], -300., 1e-9);  // the box's far face
  EXPECT_NEAR(bounds[1], 300., 1e-9);   // the tube's far side
  EXPECT_NEAR(bounds[4], -100., 1e-9);

  // Surfaces: every facet of both solids.
  ASSERT_EQ(Apply("/vis/viewer/set/style s"), 0);
  vtkPolyData* faces = FindData(renderer, 'p');
  ASSERT_NE(faces, nullptr);
  // The facet count depends on the kind of solid and its angles, not on its size, so small solids
  // serve for the comparison.
  EXPECT_EQ(faces->GetNumberOfPolys(),
            FacetsOf(G4Box("b", 1, 1, 1)) + FacetsOf(G4Tubs("t", 0, 1, 1, 0, 360 * deg)));
  // Changing the style replaces the old drawing: no lines remain beside the faces.
  EXPECT_EQ(FindData(renderer, 'l'), nullptr);
  EXPECT_EQ(Apply("/vis/viewer/set/style cloud"), 0);
  EXPECT_NE(FindData(renderer, 'v'), nullptr);
  EXPECT_EQ(Apply("/vis/viewer/set/style hidden"), 500);

  viewer->ClearView();
  EXPECT_EQ(renderer->GetViewProps()->GetNumberOfItems(), 1);
  EXPECT_TRUE(renderer->HasViewProp(programActor));

  // Picking off makes the viewer's props unpickable, not the program's.
  ASSERT_EQ(Apply("/vis/viewer/set/picking false"), 0);
  for (const auto& prop : viewer->GetShownProps()) EXPECT_FALSE(prop->GetPickable());
  EXPECT_TRUE(programActor->GetPickable());
}

TEST_F(VisTest, LargeParameterisedGridIsDrawnAsItsOutline)
{
  // One size on each side of the limit: 2 gives 8 cells and 96 lines, 20 gives 8000 cells and just
  // 12 lines.
  const G4int sizes[] = {2, 20};
  for (const G4int n : sizes) {
    // Has to come before UseGeometry, which builds the grid from it.
    gGridSize = n;
    UseGeometry(VisibleGrid);
    ASSERT_EQ(Apply("/vis/drawVolume"), 0);
    ASSERT_EQ(Apply("/vis/open VtkQt"), 0);
    vtkPolyData* lines = FindData(CurrentVtkViewer()->GetRenderer(), 'l');
    ASSERT_NE(lines, nullptr);
    // A few cubes each with its edges; thousands as one box.
    EXPECT_EQ(lines->GetNumberOfLines(), n * n * n > 1000 ? 12 : 12 * n * n * n) << n;
    double bounds[6];
    lines->GetBounds(bounds);
    // n cubes of 10 mm reach 5n mm to each side: 100 for n = 20, and 400 to 600 along z after the
    // 50 cm shift. The outline must therefore cover the same space as the single cubes.
    EXPECT_NEAR(bounds[0], -5. * n, 1e-9) << n;
    EXPECT_NEAR(bounds[1], 5. * n, 1e-9) << n;
    EXPECT_NEAR(bounds[4], 500. - 5. * n, 1e-9) << n;
    EXPECT_NEAR(bounds[5], 500. + 5. * n, 1e-9) << n;
  }
}

TEST_F(VisTest, SceneModelsAreAddedAndRemoved)
{
  UseGeometry(BoxAndTube);
  ASSERT_EQ(Apply("/vis/scene/create"), 0);
  G4Scene* scene = vis->GetCurrentScene();
  // True the first time, when the world goes in, and false the second, when the scene is no longer
  // empty.
  EXPECT_TRUE(scene->AddWorldIfEmpty(false));
  EXPECT_FALSE(scene->AddWorldIfEmpty(false));
  ASSERT_EQ(Apply("/vis/open VtkQt"), 0);
  vtkRenderer* renderer = CurrentVtkViewer()->GetRenderer();

  EXPECT_EQ(Apply("/vis/scene/add/volume Tube"), 0);
  // The volume exists but has no copy 3, and that fails just as an unknown name does.
  EXPECT_EQ(Apply("/vis/scene/add/volume Tube 3"), 500);
  EXPECT_EQ(Apply("/vis/scene/add/volume Nowhere"), 500);
  EXPECT_EQ(Apply("/vis/scene/add/axes 0.000000 0.000000 10.000000 15.000000 mm"), 0);
  // Repeating the same axes succeeds but adds no second model, which is why four models are
  // expected below and not five.
  EXPECT_EQ(Apply("/vis/scene/add/axes 0.000000 0.000000 10.000000 15.000000 mm"), 0);
  EXPECT_EQ(Apply("/vis/scene/add/axes 0 0 0 5 cm"), 0);
  // The colour is the sixth parameter, so its index 5 shows in the code.
  EXPECT_EQ(Apply("/vis/scene/add/axes 0 0 0 5 cm mauve"), 505);
  const std::vector<G4String> models = Descriptions(scene->GetRunDurationModelList());
  ASSERT_EQ(models.size(), 4u);
  EXPECT_EQ(models[0], "G4PhysicalVolumeModel World:0");
  EXPECT_EQ(models[1], "G4PhysicalVolumeModel Tube:0");
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
  EXPECT_EQ(models[2].rfind("Axes: ", 0), 0u);
  EXPECT_EQ(models[3].rfind("Axes: ", 0), 0u);
  // The axes show at once: arrows with their labels.
  EXPECT_EQ(CountProps(renderer, "vtkBillboardTextActor3D"), 6);
  vtkPolyData* arrows = FindData(renderer, 'p');
  ASSERT_NE(arrows, nullptr);
  auto* colours = vtkUnsignedCharArray::SafeDownCast(arrows->GetCellData()->GetScalars());
  ASSERT_NE(colours, nullptr);
  // The first byte of the first cell's colour is its red component.
  EXPECT_EQ(colours->GetValue(0), 255);  // the first arrow is x, red

  // As the program removes scene axes: every model whose description
  // begins with "Axes: ", by its description.
  std::vector<G4String> axes;
  // The names are collected before anything is removed, since each removal changes the scene's
  // model list.
  for (const G4String& d : models)
    if (d.rfind("Axes: ", 0) == 0) axes.push_back(d);
  for (const G4String& d : axes) EXPECT_EQ(Apply("/vis/scene/removeModel " + d), 0) << d;
  // The world and the tube remain, in their old order.
  EXPECT_EQ(Descriptions(scene->GetRunDurationModelList()),
            (std::vector<G4String>{models[0], models[1]}));
  // Removal redraws at once: the labels and arrows are gone without a refresh command.
  EXPECT_EQ(CountProps(renderer, "vtkBillboardTextActor3D"), 0);
  EXPECT_EQ(FindData(renderer, 'p'), nullptr);
  // With no axes left, nothing matches the text and the command fails.
  EXPECT_EQ(Apply("/vis/scene/removeModel Axes: "), 500);
  // Part of a description is enough.
  EXPECT_EQ(Apply("/vis/scene/removeModel Tube"), 0);
  EXPECT_EQ(scene->GetRunDurationModelList().size(), 1u);

  EXPECT_EQ(Apply("/vis/scene/add/trajectories 0"), 500);
  EXPECT_TRUE(scene->GetEndOfEventModelList().empty());
  EXPECT_EQ(Apply("/vis/scene/add/trajectories"), 0);
  EXPECT_EQ(Apply("/vis/scene/add/trajectories smooth"), 0);
  // The second command, with "smooth", changes how trajectories are stored but adds no second
  // model.
  EXPECT_EQ(Descriptions(scene->GetEndOfEventModelList()),
            (std::vector<G4String>{"G4TrajectoriesModel"}));
  // Adding trajectories to the scene also switches on their storing in tracking; smooth ones need
  // level 2.
  EXPECT_EQ(G4UImanager::GetUIpointer()->GetCurrentValues("/tracking/storeTrajectory"), "2");
  EXPECT_EQ(Apply("/vis/trajectory/store false"), 0);
  EXPECT_EQ(G4UImanager::GetUIpointer()->GetCurrentValues("/tracking/storeTrajectory"), "0");

  EXPECT_EQ(Apply("/vis/scene/endOfEventAction accumulate -1"), 0);
  EXPECT_FALSE(scene->GetRefreshAtEndOfEvent());
  EXPECT_EQ(scene->GetMaxNumberOfKeptEvents(), -1);
  EXPECT_EQ(Apply("/vis/scene/endOfEventAction sometimes"), 500);
  // The unknown word was refused, so the accumulate setting from before still holds.
  EXPECT_FALSE(scene->GetRefreshAtEndOfEvent());
  EXPECT_EQ(Apply("/vis/scene/endOfEventAction"), 0);
  // Without arguments the command returns to refreshing after each event and to a limit of 100
  // kept events.
  EXPECT_TRUE(scene->GetRefreshAtEndOfEvent());
  EXPECT_EQ(scene->GetMaxNumberOfKeptEvents(), 100);

  // A name already in use gives a warning code, and the existing scene stays current instead of
  // being replaced.
  EXPECT_EQ(Apply("/vis/scene/create " + scene->GetName()), 1);
  EXPECT_EQ(vis->GetCurrentScene(), scene);
  EXPECT_EQ(Apply("/vis/modeling/trajectories/create/drawByCharge"), 0);
  // The model created above got the name drawByCharge-0, and its own commands appear under that
  // name.
  EXPECT_EQ(Apply("/vis/modeling/trajectories/drawByCharge-0/set 1 yellow"), 0);
  EXPECT_EQ(Apply("/vis/modeling/trajectories/drawByCharge-0/setRGBA 0 1 0 1 1"), 0);
  // Index 0 is the charge: 2 is out of range, while 1 and 0 were accepted above.
  EXPECT_EQ(Apply("/vis/modeling/trajectories/drawByCharge-0/set 2 yellow"), 300);
  // What the run worker sends is no command.
  EXPECT_EQ(Apply("/vis/modeling/trajectories/create/drawByCharge-0/set visible 0"), 100);
}

TEST_F(VisTest, MarkersDrawnThroughTheConcreteInstance)
{
  UseGeometry(BoxAndTube);
  EXPECT_EQ(G4VVisManager::GetConcreteInstance(), nullptr);
  ASSERT_EQ(Apply("/vis/drawVolume"), 0);
  ASSERT_EQ(Apply("/vis/open VtkQt"), 0);
  // Available only now that a viewer is open; before that it is null, as checked at the start.
  G4VVisManager* manager = G4VVisManager::GetConcreteInstance();
  ASSERT_NE(manager, nullptr);

  // As a hit draws itself: screen size 20, world size 0, its colour.
  const G4ThreeVector position(1 * cm, 2 * cm, 3 * cm);
  G4Circle circle(position);
  circle.SetScreenSize(20.);
  circle.SetWorldSize(0.);
  circle.SetFillStyle(G4Circle::filled);
  circle.SetVisAttributes(G4VisAttributes(G4Colour(0.2, 0.4, 0.6)));
  manager->Draw(circle, G4Transform3D());
  manager->Draw(circle, G4Translate3D(0, 0, 1 * cm));

  vtkRenderer* renderer = CurrentVtkViewer()->GetRenderer();
  vtkPolyData* points = FindData(renderer, 'v');
  ASSERT_NE(points, nullptr);
  // Both draws end up in the same data set, one vertex for each.
  ASSERT_EQ(points->GetNumberOfVerts(), 2);
  double p[3];
  points->GetPoint(1, p);
  // The second circle sits at its own 3 cm plus the transform's 1 cm, so 40 mm; the transform adds
  // to the marker's position and does not replace it.
  EXPECT_NEAR(p[2], 40., 1e-9);

  G4Polyline line;
  line.push_back(G4Point3D(0, 0, 0));
  line.push_back(G4Point3D(0, 0, 1 * cm));
  manager->Draw(line);
  ASSERT_NE(FindData(renderer, 'l'), nullptr);

  // A world-sized marker is a ball of that diameter.
  G4Circle ball(G4Point3D(0, 0, 0));
  ball.SetWorldSize(4 * cm);
  manager->Draw(ball);
  vtkPolyData* surface = FindData(renderer, 'p');
  ASSERT_NE(surface, nullptr);
  surface->GetBounds(p);
  EXPECT_NEAR(p[1] - p[0], 40., 1.);
}

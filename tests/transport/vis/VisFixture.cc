/*
 * Gives the vis tests a vis manager per test, a small known geometry and a way to look inside a
 * VTK renderer. A test hands BoxAndTube to UseGeometry, drives the viewer with UI commands through
 * Apply, then takes the viewer from CurrentVtkViewer and inspects its renderer. FindData and
 * CountProps walk the renderer's own prop collection and change nothing in it but its traversal
 * position.
 */
#include "VisFixture.hh"

#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include "G4Box.hh"
#include "G4Colour.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4PVPlacement.hh"
#include "G4SystemOfUnits.hh"
#include "G4Tubs.hh"
#include "G4UImanager.hh"
#include "G4VisAttributes.hh"
#include "G4VisManager.hh"
#include "G4VtkViewer.hh"
#include "KernelFixture.hh"

void VisTest::SetUp()
{
  vis = std::make_unique<G4VisExecutive>("quiet");
  vis->Initialise();
}

void VisTest::TearDown()
{
  vis.reset();
}

G4int VisTest::Apply(const G4String& command)
{
  return G4UImanager::GetUIpointer()->ApplyCommand(command);
}

G4VtkViewer* VisTest::CurrentVtkViewer() const
{
  // Gives nullptr both when there is no current viewer and when it is of another class, so a test
  // can assert on the result.
  return dynamic_cast<G4VtkViewer*>(vis->GetCurrentViewer());
}

// Solids, logical and physical volumes register themselves in Geant4's stores, which is why
// nothing is deleted here.
G4VPhysicalVolume* BoxAndTube()
{
  G4Material* vacuum = G4NistManager::Instance()->FindOrBuildMaterial("G4_Galactic");
  auto* worldLV = new G4LogicalVolume(new G4Box("World", 1 * m, 1 * m, 1 * m), vacuum, "World");
  worldLV->SetVisAttributes(G4VisAttributes::GetInvisible());
  auto* world = new G4PVPlacement(nullptr, G4ThreeVector(), worldLV, "World", nullptr, false, 0);

  auto* boxLV = new G4LogicalVolume(new G4Box("Box", 10 * cm, 10 * cm, 10 * cm), vacuum, "Box");
  boxLV->SetVisAttributes(G4VisAttributes(G4Colour::Yellow()));
  // The box spans x = -30 to -10 cm and the tube 10 to 30 cm, which leaves a 20 cm gap around the
  // origin.
  new G4PVPlacement(nullptr, G4ThreeVector(-20 * cm, 0, 0), boxLV, "Box", worldLV, false, 0);
  auto* hiddenLV =
    new G4LogicalVolume(new G4Box("Hidden", 2 * cm, 2 * cm, 2 * cm), vacuum, "Hidden");
  hiddenLV->SetVisAttributes(G4VisAttributes::GetInvisible());
  new G4PVPlacement(nullptr, G4ThreeVector(), hiddenLV, "Hidden", boxLV, false, 0);

  auto* tubeLV =
    new G4LogicalVolume(new G4Tubs("Tube", 0, 10 * cm, 10 * cm, 0, 360 * deg), vacuum, "Tube");
  tubeLV->SetVisAttributes(G4VisAttributes(G4Colour::Cyan()));
  new G4PVPlacement(nullptr, G4ThreeVector(20 * cm, 0, 0), tubeLV, "Tube", worldLV, false, 0);
  return world;
}

void UseGeometry(G4VPhysicalVolume* (*build)())
{
  RunWith(build, static_cast<GunAction*>(nullptr), static_cast<G4UserSteppingAction*>(nullptr), 0);
}

vtkPolyData* FindData(vtkRenderer* renderer, char kind)
{
  vtkPropCollection* props = renderer->GetViewProps();
  // The collection keeps a single traversal position, so it is set back to the start first; a
  // second walk of it inside the loop would disturb this one.
  props->InitTraversal();
  while (vtkProp* prop = props->GetNextProp()) {
    auto* actor = vtkActor::SafeDownCast(prop);
    if (actor == nullptr || actor->GetMapper() == nullptr) continue;
    auto* data = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput());
    if (data == nullptr) continue;
    // A kind other than 'v' or 'l' counts as polygons. The first actor with a cell of the kind
    // wins.
    const vtkIdType n = kind == 'v'   ? data->GetNumberOfVerts()
                        : kind == 'l' ? data->GetNumberOfLines()
                                      : data->GetNumberOfPolys();
    if (n > 0) return data;
  }
  return nullptr;
}

G4int CountProps(vtkRenderer* renderer, const char* className)
{
  G4int n = 0;
  vtkPropCollection* props = renderer->GetViewProps();
  props->InitTraversal();
  // IsA also accepts subclasses, so a base class name counts the props derived from it too.
  while (vtkProp* prop = props->GetNextProp())
    if (prop->IsA(className)) ++n;
  return n;
}

#ifndef VisFixture_hh
#define VisFixture_hh

#include <gtest/gtest.h>

#include <memory>

#include "G4String.hh"
#include "G4Types.hh"
#include "G4VisExecutive.hh"

class G4LogicalVolume;
class G4VPhysicalVolume;
class G4VtkViewer;
class vtkPolyData;
class vtkRenderer;

// A vis manager made and initialised for each test, as the program makes
// one; quiet, so that the test output stays readable.
class VisTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  static G4int Apply(const G4String& command);
  G4VtkViewer* CurrentVtkViewer() const;

  std::unique_ptr<G4VisExecutive> vis;
};

// World (1 m half-size, invisible), a yellow box "Box" (10 cm half-size) at
// x = -20 cm holding an invisible box "Hidden", and a cyan tube "Tube"
// (radius 10 cm, half-length 10 cm) at x = +20 cm.
G4VPhysicalVolume* BoxAndTube();
// Builds the geometry in the test run manager (no event is run).
void UseGeometry(G4VPhysicalVolume* (*build)());

// The polydata of an actor of the renderer whose data has cells of that
// kind ('v' vertices, 'l' lines, 'p' polygons), or nullptr.
vtkPolyData* FindData(vtkRenderer* renderer, char kind);
// Number of the renderer's props of that VTK class.
G4int CountProps(vtkRenderer* renderer, const char* className);

#endif

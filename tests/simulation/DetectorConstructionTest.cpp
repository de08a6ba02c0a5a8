/*
 * Builds the detector geometry from the global run configuration and checks the resulting volumes,
 * materials, fields and voxel records. Each test changes the configuration first and builds
 * afterwards, since a build reads the settings once; a later change shows only after another
 * build. Besides the construction object, a build fills the shared voxel list and cubic volume and
 * updates the stepping action, so these are checked against the same build. The table of broken
 * cases at the end covers configurations that must stop with a readable reason.
 */
#include "DetectorConstruction.h"
#include "SimulationTestSupport.h"
#include "SteppingAction.h"
#include "VoxelParameterisation.h"

#include "G4Box.hh"
#include "G4Exception.hh"
#include "G4FieldManager.hh"
#include "G4LogicalVolume.hh"
#include "G4Material.hh"
#include "G4MaterialPropertiesTable.hh"
#include "G4PhysicalVolumeStore.hh"
#include "G4SDManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4UniformMagField.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VSensitiveDetector.hh"

#include <stdexcept>

namespace {

using DetectorConstructionTest = SimulationTest;

// A missing manager and a field of another kind both give the -999 vector. Zero would not do as
// the marker, because a zero field is a valid result that one of the tests expects.
G4ThreeVector fieldOn(const G4LogicalVolume* volume)
{
  const G4FieldManager* manager = volume->GetFieldManager();
  if (manager == nullptr)
    return G4ThreeVector(-999, -999, -999);
  const auto* field = dynamic_cast<const G4UniformMagField*>(manager->GetDetectorField());
  return field != nullptr ? field->GetConstantFieldValue() : G4ThreeVector(-999, -999, -999);
}

// The daughters of the world, by name.
QStringList worldDaughters(const DetectorConstruction& construction)
{
  QStringList names;
  for (const G4VPhysicalVolume* daughter : construction.worldLogical->GetDaughters())
    names << QString::fromStdString(daughter->GetName());
  return names;
}

// With one voxel the detector itself is the scoring volume, and its single record takes the
// detector's centre and material. No voxel container is made.
TEST_F(DetectorConstructionTest, SingleDetectorIsOnePlacementWithOneVoxelRecord)
{
  runConfiguration.detectorPosition = G4ThreeVector(5, -3, 20);
  const auto construction = buildGeometry();
  EXPECT_EQ(construction->worldPhysical->GetName(), "WorldPhysical");
  EXPECT_EQ(construction->worldMaterial->GetName(), "Vacuum");
  EXPECT_EQ(construction->scoringVolume->GetName(), "Detector");
  EXPECT_EQ(worldDaughters(*construction), QStringList{"DetectorPhysical"});
  EXPECT_EQ(construction->voxelContainerPhysical, nullptr);
  const auto* world = static_cast<const G4Box*>(construction->worldLogical->GetSolid());
  EXPECT_DOUBLE_EQ(world->GetZHalfLength(), 200.0);  // 0.4 m

  ASSERT_EQ(geometryVoxels.size(), 1);
  EXPECT_EQ(geometryVoxels[0].centre, runConfiguration.detectorPosition);
  EXPECT_TRUE(geometryVoxels[0].insideDetector);
  EXPECT_DOUBLE_EQ(geometryVoxels[0].density, construction->scoringVolume->GetMaterial()->GetDensity());
  // For a single detector this is the volume of the whole solid, 2000 mm3, not that of a voxel.
  EXPECT_DOUBLE_EQ(detectorCubicVolume, 20.0 * 20.0 * 5.0);
  // The stepping action compares against the geometry just built.
  EXPECT_EQ(currentSteppingAction()->worldVolume, construction->worldPhysical);
  EXPECT_EQ(currentSteppingAction()->scoringVolume, construction->scoringVolume);
}

// Two voxels along one axis are enough to switch to the grid: the container then stands in the
// world in place of the detector, and the cubic volume is that of one voxel, 2 x 2 x 2 = 8 mm3.
TEST_F(DetectorConstructionTest, AnyCountOtherThanOneMakesAGrid)
{
  runConfiguration.gridSize = G4ThreeVector(1, 1, 2);
  const auto construction = buildGeometry();
  EXPECT_EQ(construction->scoringVolume->GetName(), "Voxel");
  EXPECT_EQ(worldDaughters(*construction), QStringList{"VoxelContainerPhysical"});
  EXPECT_EQ(geometryVoxels.size(), 2);
  EXPECT_DOUBLE_EQ(detectorCubicVolume, 8.0);  // one 2 mm voxel
}

// A voxel belongs to the detector only if its centre lies strictly inside the solid. Three 10 mm
// voxels have their centres at x = -10, 0 and 10, so the outer two sit exactly on the faces and
// get the world's material.
TEST_F(DetectorConstructionTest, OuterVoxelsOnTheDetectorSurfaceAreOutside)
{
  runConfiguration.gridSize = G4ThreeVector(3, 1, 1);
  runConfiguration.voxelSize = G4ThreeVector(10, 10, 10);
  runConfiguration.detectorSize = G4ThreeVector(20, 20, 20);  // faces at x = +-10 mm
  runConfiguration.gridOrigin = G4ThreeVector(0, 0, 30);
  const auto construction = buildGeometry();

  ASSERT_EQ(geometryVoxels.size(), 3);
  const double lead = G4Material::GetMaterial("G4_Pb")->GetDensity();
  const double vacuum = construction->worldMaterial->GetDensity();
  const double centres[] = {-10.0, 0.0, 10.0};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(geometryVoxels[i].index, i);
    EXPECT_EQ(geometryVoxels[i].centre, G4ThreeVector(centres[i], 0, 30));
    EXPECT_EQ(geometryVoxels[i].insideDetector, i == 1);
    EXPECT_DOUBLE_EQ(geometryVoxels[i].density, i == 1 ? lead : vacuum);
    // The materials the kernel navigates agree with the records.
    const G4TouchableHandle touchable = touchableAt(G4ThreeVector(centres[i], 0, 30));
    // Must hold before the parameterisation is used below: an ordinary placement has none, and the
    // call would go through a null pointer.
    ASSERT_EQ(touchable->GetVolume()->GetName(), "VoxelPhysical");
    EXPECT_EQ(touchable->GetReplicaNumber(0), i);
    G4VPhysicalVolume* voxel = touchable->GetVolume();
    // All voxels share one physical volume, so the material has to be asked for by copy number.
    EXPECT_EQ(voxel->GetParameterisation()->ComputeMaterial(i, voxel)->GetName(), i == 1 ? "G4_Pb" : "Vacuum");
  }
}

TEST_F(DetectorConstructionTest, GridFollowsTheDetectorsRotation)
{
  // A 40 x 4 x 4 mm bar turned 90 degrees about z lies along y: of a 1 x 5 x 1
  // grid of 4 mm voxels only the ones on the y axis are inside it.
  runConfiguration.gridSize = G4ThreeVector(5, 5, 1);
  runConfiguration.voxelSize = G4ThreeVector(4, 4, 4);
  // Turned, the bar covers x from -2.25 to 2.25 mm and y from -20 to 20 mm. Of the column centres
  // at x = -8, -4, 0, 4 and 8 only x = 0 is inside, and its five voxels reach no further than y =
  // 8, so 5 of the 25 records are inside.
  runConfiguration.detectorSize = G4ThreeVector(40, 4.5, 4.5);
  runConfiguration.detectorRotation = G4ThreeVector(0, 0, 90);
  buildGeometry();
  ASSERT_EQ(geometryVoxels.size(), 25);
  for (const VoxelRecord& voxel : qAsConst(geometryVoxels))
    EXPECT_EQ(voxel.insideDetector, voxel.centre.x() == 0.0) << voxel.centre;
}

// The direction is given in the detector's own frame. Turning (0, 0, 1) by 90 degrees about x
// gives (0, -1, 0), so 2 tesla along the detector's z becomes -2 tesla along the world's y.
TEST_F(DetectorConstructionTest, FieldIsTurnedWithTheDetector)
{
  runConfiguration.enableMagneticField = true;
  runConfiguration.detectorRotation = G4ThreeVector(90, 0, 0);
  runConfiguration.magneticFieldDirection = G4ThreeVector(0, 0, 5);  // only its direction counts
  runConfiguration.magneticFieldStrength = 2.0;
  const auto construction = buildGeometry();
  const G4ThreeVector field = fieldOn(construction->scoringVolume);
  // A tolerance is needed because the cosine of 90 degrees is not exactly zero in floating point.
  EXPECT_NEAR(field.x(), 0.0, 1e-12);
  EXPECT_NEAR(field.y(), -2.0 * tesla, 1e-12);
  EXPECT_NEAR(field.z(), 0.0, 1e-12);
  // The field must stay on the detector; a manager on the world would bend tracks outside it too.
  EXPECT_EQ(construction->worldLogical->GetFieldManager(), nullptr);
}

// A direction of no length cannot be scaled to a unit vector, yet it must yield a true zero field
// with a working chord finder, not a missing manager or undefined numbers.
TEST_F(DetectorConstructionTest, ZeroDirectionGivesAZeroFieldAndAGridCarriesTheFieldEverywhere)
{
  runConfiguration.enableMagneticField = true;
  runConfiguration.magneticFieldDirection = G4ThreeVector(0, 0, 0);
  auto construction = buildGeometry();
  EXPECT_EQ(fieldOn(construction->scoringVolume), G4ThreeVector(0, 0, 0));
  ASSERT_NE(construction->scoringVolume->GetFieldManager()->GetChordFinder(), nullptr);

  runConfiguration.magneticFieldDirection = G4ThreeVector(1, 0, 0);
  runConfiguration.gridSize = G4ThreeVector(3, 1, 1);
  construction = buildGeometry();
  // On the voxel volume: every voxel, inside the detector or not.
  EXPECT_EQ(fieldOn(construction->scoringVolume), G4ThreeVector(1.0 * tesla, 0, 0));
  EXPECT_EQ(construction->voxelContainerLogical->GetFieldManager(), nullptr);
}

// The sensitive detector is registered by name with the kernel's manager and outlives a geometry.
// Later builds have to find and reuse it, even when the scoring volume changes from the detector
// to a voxel, so the pointer must stay the same.
TEST_F(DetectorConstructionTest, SensitiveDetectorIsSharedAndOptional)
{
  runConfiguration.useSensitiveDetector = false;
  auto construction = buildGeometry();
  EXPECT_EQ(construction->scoringVolume->GetSensitiveDetector(), nullptr);

  runConfiguration.useSensitiveDetector = true;
  construction = buildGeometry();
  G4VSensitiveDetector* first = construction->scoringVolume->GetSensitiveDetector();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "DetectorSD");
  EXPECT_EQ(first, G4SDManager::GetSDMpointer()->FindSensitiveDetector("DetectorSD", false));
  runConfiguration.gridSize = G4ThreeVector(2, 2, 2);
  construction = buildGeometry();
  EXPECT_EQ(construction->scoringVolume->GetSensitiveDetector(), first);
}

TEST_F(DetectorConstructionTest, SceneObjectsArePlacedInListOrderWithoutDetectorDuties)
{
  ZTRObjectConfiguration shield;
  shield.name = QStringLiteral("Shield");
  shield.position = G4ThreeVector(0, 0, -30);
  shield.materialType = Material::Aluminium;
  ZTRObjectConfiguration phantom;
  phantom.name = QStringLiteral("Phantom");
  phantom.shape = ZTRShape::Sphere;
  phantom.position = G4ThreeVector(0, 0, 60);
  // Set on purpose: even with its own switch on, a scene object gets no field, as the check on its
  // field manager shows.
  phantom.enableMagneticField = true;
  runConfiguration.sceneObjects = {shield, phantom};
  runConfiguration.enableMagneticField = true;
  const auto construction = buildGeometry();

  EXPECT_EQ(worldDaughters(*construction), (QStringList{"DetectorPhysical", "ShieldPhysical", "PhantomPhysical"}));
  // Index 2 relies on the order checked just above: the detector first, then the objects as
  // listed.
  const G4VPhysicalVolume* placed = construction->worldLogical->GetDaughters()[2];
  EXPECT_EQ(placed->GetLogicalVolume()->GetName(), "Phantom");
  EXPECT_EQ(placed->GetLogicalVolume()->GetSensitiveDetector(), nullptr);
  EXPECT_EQ(placed->GetLogicalVolume()->GetFieldManager(), nullptr);
  EXPECT_EQ(placed->GetTranslation(), G4ThreeVector(0, 0, 60));
  EXPECT_EQ(construction->scoringVolume->GetName(), "Detector");
  EXPECT_NE(construction->scoringVolume->GetFieldManager(), nullptr);
}

TEST_F(DetectorConstructionTest, OnlyAScintillatorGetsOpticalProperties)
{
  runConfiguration.detectorMaterialType = Material::Scintillator;
  auto construction = buildGeometry();
  // The table belongs to the current build's material, so it is read completely before the next
  // build.
  const G4MaterialPropertiesTable* table = construction->scoringVolume->GetMaterial()->GetMaterialPropertiesTable();
  ASSERT_NE(table, nullptr);
  EXPECT_NE(table->GetProperty("RINDEX"), nullptr);
  EXPECT_NE(table->GetProperty("ABSLENGTH"), nullptr);
  EXPECT_DOUBLE_EQ(table->GetProperty("ABSLENGTH")->Value(3.5 * eV), 4.0 * m);
  EXPECT_DOUBLE_EQ(table->GetConstProperty("SCINTILLATIONYIELD"), 10000.0 / MeV);
  EXPECT_DOUBLE_EQ(table->GetConstProperty("RESOLUTIONSCALE"), 1.0);

  runConfiguration.detectorMaterialType = Material::Water;
  construction = buildGeometry();
  EXPECT_EQ(construction->scoringVolume->GetMaterial()->GetMaterialPropertiesTable(), nullptr);
}

// What cannot be built ends the construction with a reason, never a crash.
struct BrokenCase
{
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // A plain function pointer, so the lambdas can capture nothing and work on the global
  // configuration. It runs inside the test, after the fixture's setup.
  void (*configure)();
  // The start of the expected message, in UTF-8; the rest may differ, such as the kernel's own
  // explanation.
  const char* reason;
};

const BrokenCase brokenCases[] = {
  {"UnknownCustomMaterial",
   [] {
     runConfiguration.detectorMaterialType = Material::UserDefined;
     runConfiguration.detectorMaterialName = QStringLiteral("Unobtainium");
   },
   "The detector material \"Unobtainium\" could not be found or built."},
  {"SkewedBoxTiltedFlat",
   [] {
     runConfiguration.detectorShape = ZTRShape::Skewed_Box;
     // At 90 degrees the slanted edges lie in the base plane, which leaves the box no height.
     runConfiguration.detectorShapeParaTheta = 90.0;
   },
   "The detector solid (Skewed Box) could not be built: "},
  {"SphereOpeningAtTheSouthPole",
   [] {
     runConfiguration.detectorShape = ZTRShape::Sphere;
     // Starting at 180 degrees leaves no polar range for the sphere to fill.
     runConfiguration.detectorShapePolarAngle = 180.0;
   },
   "The detector solid (Sphere) could not be built: "},
  {"GridSolidTooIsBuiltForItsInsideTest",
   [] {
     // A grid never places the detector's solid but still needs it to decide which voxels are
     // inside, so the same failure must surface here.
     runConfiguration.gridSize = G4ThreeVector(2, 2, 2);
     runConfiguration.detectorShape = ZTRShape::Sphere;
     runConfiguration.detectorShapePolarAngle = 180.0;
   },
   "The detector solid (Sphere) could not be built: "},
  {"SceneObjectMaterial",
   [] {
     ZTRObjectConfiguration object;
     object.name = QStringLiteral("Block");
     object.materialType = Material::UserDefined;
     object.materialName = QStringLiteral("Nothing");
     runConfiguration.sceneObjects = {object};
   },
   "The material \"Nothing\" of the scene object \"Block\" could not be found or built."},
  {"SceneObjectSolid",
   [] {
     ZTRObjectConfiguration object;
     object.name = QStringLiteral("Wedge");
     object.shape = ZTRShape::Skewed_Box;
     object.shapeParaTheta = 90.0;
     runConfiguration.sceneObjects = {object};
   },
   "The solid of the scene object \"Wedge\" (Skewed Box) could not be built: "},
  {"GridBeyondTheKernelsNumbering",
   [] { runConfiguration.gridSize = G4ThreeVector(2000, 2000, 2000); },
   "The dose grid of 2000 × 2000 × 2000 voxels is too large"},
  {"GridRecordsBeyondMemory",
   [] {
     // 1290 cubed is 2146689000, just below the largest 32-bit integer, 2147483647. The numbering
     // limit therefore lets it pass and the allocation of the records is what fails.
     runConfiguration.gridSize = G4ThreeVector(1290, 1290, 1290);
     // In metres: large enough for the grid, so that the reason is not the world's size.
     runConfiguration.worldSize = G4ThreeVector(10, 10, 10);
   },
   "The dose grid of 1290 × 1290 × 1290 voxels is too large: its 2146689000 voxel records cannot be allocated."},
  {"GridBeyondTheWorld",
   [] {
     // 50 voxels of 10 mm make 500 mm, more than the world's 300 mm in x and y and 400 mm in z.
     runConfiguration.gridSize = G4ThreeVector(50, 50, 50);
     runConfiguration.voxelSize = G4ThreeVector(10, 10, 10);
   },
   "The dose grid (500 × 500 × 500 mm around (0, 0, 0) mm) reaches beyond the world (300 × 300 × 400 mm"},
};

class BrokenGeometryTest : public SimulationTest, public ::testing::WithParamInterface<BrokenCase>
{
};

// Only the kernel's fatal exception counts as a proper end. Any other exception type leaves the
// test and is reported as a failure.
TEST_P(BrokenGeometryTest, EndsWithAReasonThatSaysWhich)
{
  GetParam().configure();
  DetectorConstruction construction;
  try {
    construction.Construct();
    FAIL() << "the construction went through";
  } catch (const G4FatalException& error) {
    EXPECT_TRUE(QString::fromStdString(error.Description()).startsWith(QString::fromUtf8(GetParam().reason)))
      << error.Description();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenGeometryTest, ::testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });


} // namespace

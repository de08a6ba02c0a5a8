#include "DetectorConstruction.h"

#include "ConfigurationNames.h"
#include "DetectorRotation.h"
#include "DoseGridFit.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "SensitiveDetector.h"
#include "SteppingAction.h"
#include "VoxelGrid.h"
#include "VoxelParameterisation.h"
#include "ZTRObjectConfiguration.h"
#include "ZTRShape.h"

#include "G4Box.hh"
#include "G4ChordFinder.hh"
#include "G4ClassicalRK4.hh"
#include "G4Exception.hh"
#include "G4FieldManager.hh"
#include "G4LogicalVolume.hh"
#include "G4Mag_UsualEqRhs.hh"
#include "G4Material.hh"
#include "G4MaterialPropertiesTable.hh"
#include "G4PVParameterised.hh"
#include "G4PVPlacement.hh"
#include "G4SDManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4UImanager.hh"
#include "G4UniformMagField.hh"
#include "G4VisAttributes.hh"
#include "G4VisManager.hh"

#include <climits>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

const char* const sensitiveDetectorName = "DetectorSD";

// R for a placement, which keeps the pointer: it lives as long as the geometry.
G4RotationMatrix* placementRotation(const G4ThreeVector& angles)
{
  return new G4RotationMatrix(rotationOf(angles));
}

// The kernel's interpreter keeps the reason for whoever applied the run.
[[noreturn]] void fail(const QString& reason)
{
  G4Exception("DetectorConstruction::Construct", "Detector001", FatalException, reason.toUtf8().constData());
  // Not reached: a fatal G4Exception throws. This tells the compiler so.
  throw std::logic_error(reason.toStdString());
}

QString detectorMaterialLabel()
{
  if (runConfiguration.detectorMaterialType == Material::UserDefined)
    return runConfiguration.detectorMaterialName;
  return QString::fromStdString(materialDisplayName(runConfiguration.detectorMaterialType));
}

G4Material* detectorMaterial()
{
  G4Material* material = buildDetectorMaterial();
  if (material == nullptr)
    fail(QStringLiteral("The detector material \"%1\" could not be found or built.").arg(detectorMaterialLabel()));
  return material;
}

// The kernel reports an impossible solid (a skewed box tilted by 90 degrees,
// a sphere opening at 180) by throwing: the run ends with that reason instead.
template <typename Build>
G4VSolid* solidOrFail(Build build, const QString& what, ZTRShape::Type shape)
{
  const QString label = QStringLiteral("%1 (%2)").arg(what, QString::fromStdString(ZTRShape::typeName(shape)));
  G4VSolid* solid = nullptr;
  try {
    solid = build();
  } catch (const G4FatalException& error) {
    fail(QStringLiteral("%1 could not be built: %2").arg(label, QString::fromStdString(error.Description())));
  }
  if (solid == nullptr)
    fail(QStringLiteral("%1 could not be built.").arg(label));
  return solid;
}

G4VSolid* detectorSolid()
{
  G4VSolid* solid = solidOrFail(buildDetectorSolid, QStringLiteral("The detector solid"), runConfiguration.detectorShape);
  // What the views say of a run's detector is measured on the solid it ran with.
  G4ThreeVector low;
  G4ThreeVector high;
  solid->BoundingLimits(low, high);
  geometryDetectorExtent = high - low;
  return solid;
}

// The world's vacuum, made once per process: a new material per run would
// add a couple, tables and memory to every later run.
G4Material* worldVacuum()
{
  if (G4Material* existing = G4Material::GetMaterial("Vacuum", false))
    return existing;
  auto* vacuum = new G4Material("Vacuum", 1.0, 1.01 * g / mole, 1e-25 * g / cm3, kStateGas, 2.73 * kelvin,
                                3e-18 * pascal);
  auto* optics = new G4MaterialPropertiesTable;
  optics->AddProperty("RINDEX", std::vector<double>{2.0 * eV, 4.0 * eV}, std::vector<double>{1.0, 1.0});
  vacuum->SetMaterialPropertiesTable(optics);
  return vacuum;
}

} // namespace

G4VPhysicalVolume* DetectorConstruction::Construct()
{
  worldMaterial = worldVacuum();

  const G4ThreeVector worldHalf = runConfiguration.worldSize * 1000.0 / 2.0;
  auto* worldBox = new G4Box("World", worldHalf.x(), worldHalf.y(), worldHalf.z());
  worldLogical = new G4LogicalVolume(worldBox, worldMaterial, "WorldLogical");
  worldPhysical = new G4PVPlacement(nullptr, G4ThreeVector(), worldLogical, "WorldPhysical", nullptr, false, 0);

  if (runConfiguration.gridSize == G4ThreeVector(1.0, 1.0, 1.0))
    buildDetector();
  else
    buildVoxelGrid();

  if (runConfiguration.enableMagneticField) {
    const G4RotationMatrix rotation = rotationOf(runConfiguration.detectorRotation);
    G4ThreeVector direction = runConfiguration.magneticFieldDirection;
    if (direction.mag2() > 0.0)
      direction = direction.unit();
    auto* field = new G4UniformMagField(rotation * direction * (runConfiguration.magneticFieldStrength * tesla));
    auto* manager = new G4FieldManager(static_cast<G4Field*>(field));
    auto* equation = new G4Mag_UsualEqRhs(field);
    auto* stepper = new G4ClassicalRK4(equation, 6);
    auto* chordFinder = new G4ChordFinder(field, 0.01 * mm, stepper, 2);
    manager->SetChordFinder(chordFinder);
    manager->SetDeltaOneStep(0.01 * mm);
    scoringVolume->SetFieldManager(manager, true);
  }

  detectorCubicVolume = scoringVolume->GetSolid()->GetCubicVolume();
  geometryDetectorDensity = scoringVolume->GetMaterial()->GetDensity();
  geometryConfiguration = runConfiguration;

  for (const ZTRObjectConfiguration& object : qAsConst(runConfiguration.sceneObjects))
    placeSceneObjects(object);

  worldLogical->SetVisAttributes(G4VisAttributes::GetInvisible());

  // The first geometry is built before any viewer exists (the run opens one);
  // the command would then only print an error into the terminal.
  const G4VisManager* vis = G4VisManager::GetInstance();
  if (vis != nullptr && vis->GetCurrentViewer() != nullptr) {
    const G4ThreeVector& target = runConfiguration.detectorPosition;
    G4UImanager::GetUIpointer()->ApplyCommand(QStringLiteral("/vis/viewer/set/targetPoint %1 %2 %3 mm")
                                                .arg(target.x())
                                                .arg(target.y())
                                                .arg(target.z())
                                                .toStdString());
  }

  if (SteppingAction* stepping = currentSteppingAction()) {
    stepping->worldVolume = worldPhysical;
    stepping->scoringVolume = scoringVolume;
  }
  return worldPhysical;
}

void DetectorConstruction::buildDetector()
{
  G4Material* material = detectorMaterial();
  addScintillatorOptics(material);
  G4VSolid* solid = detectorSolid();
  scoringVolume = new G4LogicalVolume(solid, material, "Detector");
  attachSensitiveDetector();
  new G4PVPlacement(placementRotation(runConfiguration.detectorRotation), runConfiguration.detectorPosition, scoringVolume,
                    "DetectorPhysical", worldLogical, false, 0);
  scoringVolume->SetVisAttributes(G4VisAttributes(false));

  VoxelRecord detector;
  detector.index = 0;
  detector.centre = runConfiguration.detectorPosition;
  detector.insideDetector = true;
  detector.density = material->GetDensity();
  geometryVoxels.clear();
  geometryVoxels.append(detector);
  geometryDoseGrid = configuredDoseGrid();
}

void DetectorConstruction::buildVoxelGrid()
{
  const int nx = voxelCount(runConfiguration.gridSize.x());
  const int ny = voxelCount(runConfiguration.gridSize.y());
  const int nz = voxelCount(runConfiguration.gridSize.z());
  const G4ThreeVector& v = runConfiguration.voxelSize;
  const long long count = static_cast<long long>(nx) * ny * nz;
  const QString gridText = QStringLiteral("%1 × %2 × %3").arg(nx).arg(ny).arg(nz);
  if (count > INT_MAX)
    fail(QStringLiteral("The dose grid of %1 voxels is too large: the kernel numbers at most %2 voxels.")
           .arg(gridText)
           .arg(INT_MAX));
  // Voxels outside the world would lie where no volume may be; a run from
  // the terminal meets this as one from the page does.
  const QString outsideWorld = doseGridWorldProblem();
  if (!outsideWorld.isEmpty())
    fail(outsideWorld);

  G4Material* material = detectorMaterial();
  addScintillatorOptics(material);
  G4VSolid* solid = detectorSolid();
  const G4RotationMatrix rotation = rotationOf(runConfiguration.detectorRotation);
  // Ours until the parameterised volume takes it: a voxel box the kernel
  // refuses below must not leave it behind.
  auto parameterisation =
    std::make_unique<VoxelParameterisation>(nx, ny, nz, v, solid, material, worldMaterial, &rotation);

  // The records come first: a grid too large for memory stops here, before
  // any of its volumes exist.
  QVector<VoxelRecord> records;
  try {
    records.resize(static_cast<int>(count));
  } catch (const std::bad_alloc&) {
    fail(QStringLiteral("The dose grid of %1 voxels is too large: its %2 voxel records cannot be allocated.")
           .arg(gridText)
           .arg(count));
  }
  const G4ThreeVector& origin = runConfiguration.gridOrigin;
  const double outsideDensity = worldMaterial->GetDensity();
  for (int i = 0; i < static_cast<int>(count); ++i) {
    VoxelRecord& record = records[i];
    record.index = i;
    record.centre = origin + parameterisation->localCentre(i);
    record.insideDetector = parameterisation->isInside(i);
    record.density = record.insideDetector ? material->GetDensity() : outsideDensity;
  }

  auto* voxelBox = new G4Box("Voxel", v.x() / 2.0, v.y() / 2.0, v.z() / 2.0);
  scoringVolume = new G4LogicalVolume(voxelBox, material, "Voxel");
  auto* invisible = new G4VisAttributes(false);
  scoringVolume->SetVisAttributes(invisible);
  attachSensitiveDetector();

  auto* containerBox = new G4Box("VoxelContainer", nx * v.x() / 2.0, ny * v.y() / 2.0, nz * v.z() / 2.0);
  voxelContainerLogical = new G4LogicalVolume(containerBox, worldMaterial, "VoxelContainerLogical");
  voxelContainerLogical->SetVisAttributes(invisible);
  new G4PVParameterised("VoxelPhysical", scoringVolume, voxelContainerLogical, kUndefined, static_cast<int>(count),
                        parameterisation.release(), false);
  voxelContainerPhysical = new G4PVPlacement(nullptr, origin, voxelContainerLogical, "VoxelContainerPhysical",
                                             worldLogical, false, 0);
  geometryVoxels = std::move(records);
  geometryDoseGrid = configuredDoseGrid();
}

void DetectorConstruction::placeSceneObjects(ZTRObjectConfiguration object)
{
  G4Material* material = object.buildMaterial();
  if (material == nullptr) {
    const QString materialName = object.materialType == Material::UserDefined
                                   ? object.materialName
                                   : QString::fromStdString(materialDisplayName(object.materialType));
    fail(QStringLiteral("The material \"%1\" of the scene object \"%2\" could not be found or built.")
           .arg(materialName, object.name));
  }
  G4VSolid* solid = solidOrFail([&object] { return object.buildSolid(); },
                                QStringLiteral("The solid of the scene object \"%1\"").arg(object.name), object.shape);
  const std::string name = object.name.toStdString();
  auto* logical = new G4LogicalVolume(solid, material, name);
  new G4PVPlacement(placementRotation(object.rotation), object.position, logical, name + "Physical", worldLogical, false, 0);
  logical->SetVisAttributes(G4VisAttributes(false));
}

void DetectorConstruction::attachSensitiveDetector()
{
  G4SDManager* manager = G4SDManager::GetSDMpointer();
  G4VSensitiveDetector* detector = manager->FindSensitiveDetector(sensitiveDetectorName, false);
  if (!runConfiguration.useSensitiveDetector) {
    scoringVolume->SetSensitiveDetector(nullptr);
    // A detector made for an earlier geometry must not open an empty
    // collection per event: without scoring, a run records no events.
    if (detector != nullptr)
      detector->Activate(false);
    return;
  }
  if (detector == nullptr) {
    detector = new SensitiveDetector(sensitiveDetectorName);
    manager->AddNewDetector(detector);
  }
  detector->Activate(true);
  scoringVolume->SetSensitiveDetector(detector);
}

void DetectorConstruction::addScintillatorOptics(G4Material* material)
{
  if (runConfiguration.detectorMaterialType != Material::Scintillator)
    return;
  // The scintillator is the process's one material: its optics, once given,
  // serve every later run, and a table set over them would never be freed.
  if (material->GetMaterialPropertiesTable() != nullptr)
    return;
  const std::vector<double> energies{2.0 * eV, 3.0 * eV, 3.5 * eV, 4.0 * eV};
  auto* table = new G4MaterialPropertiesTable;
  table->AddProperty("RINDEX", energies, std::vector<double>{1.58, 1.58, 1.58, 1.58}, false, false);
  table->AddProperty("ABSLENGTH", energies, std::vector<double>{5.0 * m, 5.0 * m, 4.0 * m, 3.0 * m}, false, false);
  table->AddConstProperty("SCINTILLATIONYIELD", 10000.0 / MeV);
  table->AddConstProperty("RESOLUTIONSCALE", 1.0);
  material->SetMaterialPropertiesTable(table);
}

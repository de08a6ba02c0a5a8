#pragma once

#include "ConfigurationTypes.h"
#include "PhysicsList.h"
#include "ThreeVectorMetaType.h"
#include "ZTRObjectConfiguration.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

// Everything that describes one run. Plain public fields, each also a property
// of the same name; the property list, in this order, is the JSON form of the
// record, so a property is never renamed. Nothing here validates a value: the
// panel that writes a field keeps it in range, and a loaded file is checked
// before it is applied (RunConfigurationValidation.h).
// Units: lengths in mm except worldSize (m), angles in degrees, field in tesla,
// gunEnergy in unitScale.
class RunConfiguration
{
  Q_GADGET
  Q_PROPERTY(double gunEnergy MEMBER gunEnergy)
  Q_PROPERTY(UnitScale::Type unitScale MEMBER unitScale)
  Q_PROPERTY(Particle::Type particleType MEMBER particleType)
  Q_PROPERTY(QString particleSpecialType MEMBER particleSpecialType)
  Q_PROPERTY(int particleSpecialCharge MEMBER particleSpecialCharge)
  Q_PROPERTY(int particleCount MEMBER particleCount)
  Q_PROPERTY(G4ThreeVector emitterPosition MEMBER emitterPosition)
  Q_PROPERTY(G4ThreeVector beamDirection MEMBER beamDirection)
  Q_PROPERTY(Beam::Type beamShapeType MEMBER beamShapeType)
  Q_PROPERTY(G4ThreeVector beamBoxSize MEMBER beamBoxSize)
  Q_PROPERTY(double beamConeRadius MEMBER beamConeRadius)
  Q_PROPERTY(double beamConeAngle MEMBER beamConeAngle)
  Q_PROPERTY(bool useSensitiveDetector MEMBER useSensitiveDetector)
  Q_PROPERTY(ZTRShape::Type detectorShape MEMBER detectorShape)
  Q_PROPERTY(double detectorShapeBaseHoleWidth MEMBER detectorShapeBaseHoleWidth)
  Q_PROPERTY(double detectorShapeTopWidth MEMBER detectorShapeTopWidth)
  Q_PROPERTY(double detectorShapeTopHoleWidth MEMBER detectorShapeTopHoleWidth)
  Q_PROPERTY(double detectorShapeTopY MEMBER detectorShapeTopY)
  Q_PROPERTY(double detectorShapeStartAngle MEMBER detectorShapeStartAngle)
  Q_PROPERTY(double detectorShapeEndAngle MEMBER detectorShapeEndAngle)
  Q_PROPERTY(double detectorShapePolarAngle MEMBER detectorShapePolarAngle)
  Q_PROPERTY(double detectorShapeSpanAngle MEMBER detectorShapeSpanAngle)
  Q_PROPERTY(double detectorShapeRingWidth MEMBER detectorShapeRingWidth)
  Q_PROPERTY(double detectorShapeParaAlpha MEMBER detectorShapeParaAlpha)
  Q_PROPERTY(double detectorShapeParaTheta MEMBER detectorShapeParaTheta)
  Q_PROPERTY(double detectorShapeParaPhi MEMBER detectorShapeParaPhi)
  Q_PROPERTY(G4ThreeVector detectorShapeLowNorm MEMBER detectorShapeLowNorm)
  Q_PROPERTY(G4ThreeVector detectorShapeHighNorm MEMBER detectorShapeHighNorm)
  Q_PROPERTY(Material::Type detectorMaterialType MEMBER detectorMaterialType)
  Q_PROPERTY(QString detectorMaterialName MEMBER detectorMaterialName)
  Q_PROPERTY(QString customMaterialDefinitionJson MEMBER customMaterialDefinitionJson)
  Q_PROPERTY(G4ThreeVector detectorPosition MEMBER detectorPosition)
  Q_PROPERTY(G4ThreeVector detectorRotation MEMBER detectorRotation)
  Q_PROPERTY(G4ThreeVector detectorSize MEMBER detectorSize)
  Q_PROPERTY(G4ThreeVector worldSize MEMBER worldSize)
  Q_PROPERTY(bool enableMagneticField MEMBER enableMagneticField)
  Q_PROPERTY(double magneticFieldStrength MEMBER magneticFieldStrength)
  Q_PROPERTY(G4ThreeVector magneticFieldDirection MEMBER magneticFieldDirection)
  Q_PROPERTY(G4ThreeVector gridSize MEMBER gridSize)
  Q_PROPERTY(G4ThreeVector gridOrigin MEMBER gridOrigin)
  Q_PROPERTY(bool lockGridOriginToDetectorPosition MEMBER lockGridOriginToDetectorPosition)
  Q_PROPERTY(G4ThreeVector voxelSize MEMBER voxelSize)
  Q_PROPERTY(int eventCount MEMBER eventCount)
  Q_PROPERTY(PhysicsList::Type physicsListType MEMBER physicsListType)
  Q_PROPERTY(double productionCuts MEMBER productionCuts)
  Q_PROPERTY(QVector<ZTRObjectConfiguration> sceneObjects MEMBER sceneObjects)

public:
  // Every default; the physics list is the manager's selection at this moment.
  RunConfiguration();

  QJsonObject toJson() const;
  // Applies the members present; the others keep their values.
  void fromJson(const QJsonObject& object);

  // The most scene objects a configuration may hold: what the preview and the
  // kernel build in reasonable time. A file with more is refused whole.
  static constexpr int maxSceneObjects = 1000;
  // Empty when the object's lists fit within their caps; otherwise why not,
  // as a sentence about "the file".
  static QString listSizeProblem(const QJsonObject& object);

  double gunEnergy = 10.0;
  UnitScale::Type unitScale = UnitScale::MeV;
  Particle::Type particleType = Particle::Electron;
  QString particleSpecialType;
  int particleSpecialCharge = -1;  // -1: no charge given
  int particleCount = 1;
  G4ThreeVector emitterPosition{0.0, 0.0, -50.0};
  G4ThreeVector beamDirection{0.0, 0.0, 1.0};
  Beam::Type beamShapeType = Beam::Point;
  G4ThreeVector beamBoxSize{20.0, 20.0, 20.0};
  double beamConeRadius = 50.0;
  double beamConeAngle = 2.0;
  bool useSensitiveDetector = true;
  ZTRShape::Type detectorShape = ZTRShape::Box;
  double detectorShapeBaseHoleWidth = 0.0;
  double detectorShapeTopWidth = 0.1;
  double detectorShapeTopHoleWidth = 0.0;
  double detectorShapeTopY = 0.1;
  double detectorShapeStartAngle = 0.0;
  double detectorShapeEndAngle = 360.0;
  double detectorShapePolarAngle = 0.0;
  double detectorShapeSpanAngle = 180.0;
  double detectorShapeRingWidth = 40.0;
  double detectorShapeParaAlpha = 0.0;
  double detectorShapeParaTheta = 0.0;
  double detectorShapeParaPhi = 0.0;
  G4ThreeVector detectorShapeLowNorm{0.0, 0.0, -1.0};
  G4ThreeVector detectorShapeHighNorm{0.0, 0.0, 1.0};
  Material::Type detectorMaterialType = Material::Lead;
  QString detectorMaterialName;
  QString customMaterialDefinitionJson;  // compact JSON of a CustomMaterialDefinition
  G4ThreeVector detectorPosition{0.0, 0.0, 0.0};
  G4ThreeVector detectorRotation{0.0, 0.0, 0.0};
  G4ThreeVector detectorSize{20.0, 20.0, 5.0};
  G4ThreeVector worldSize{0.3, 0.3, 0.4};  // m
  bool enableMagneticField = false;
  double magneticFieldStrength = 1.0;
  G4ThreeVector magneticFieldDirection{0.0, 0.0, 1.0};
  G4ThreeVector gridSize{1.0, 1.0, 1.0};  // voxel counts, whole numbers
  G4ThreeVector gridOrigin{0.0, 0.0, 0.0};
  bool lockGridOriginToDetectorPosition = true;
  G4ThreeVector voxelSize{2.0, 2.0, 2.0};
  int eventCount = 1000;
  PhysicsList::Type physicsListType;
  double productionCuts = 1.0;
  QVector<ZTRObjectConfiguration> sceneObjects;
};

// The one configuration of the process, built before main runs.
extern RunConfiguration runConfiguration;

// The first scene object of runConfiguration with exactly this uuid, or null.
// The pointer stays valid until the list next changes.
ZTRObjectConfiguration* findSceneObject(const QString& uuid);

// A new solid named "Detector" from runConfiguration's detector fields.
G4VSolid* buildDetectorSolid();
// The detector's material, or null when it can be neither found nor built.
G4Material* buildDetectorMaterial();

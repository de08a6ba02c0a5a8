#pragma once

#include "ConfigurationTypes.h"
#include "ThreeVectorMetaType.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

class G4Material;
class G4VSolid;

// One extra object of the scene: a block, shield or phantom with its own
// shape, material, placement and optional uniform magnetic field. It is known
// by its uuid, never by its place in the list. Lengths in mm, angles in
// degrees, field in tesla. The property list is the JSON form: never rename.
class ZTRObjectConfiguration
{
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString uuid MEMBER uuid)
  Q_PROPERTY(ZTRShape::Type shape MEMBER shape)
  Q_PROPERTY(double shapeBaseHoleWidth MEMBER shapeBaseHoleWidth)
  Q_PROPERTY(double shapeTopWidth MEMBER shapeTopWidth)
  Q_PROPERTY(double shapeTopHoleWidth MEMBER shapeTopHoleWidth)
  Q_PROPERTY(double shapeTopY MEMBER shapeTopY)
  Q_PROPERTY(double shapeStartAngle MEMBER shapeStartAngle)
  Q_PROPERTY(double shapeEndAngle MEMBER shapeEndAngle)
  Q_PROPERTY(double shapePolarAngle MEMBER shapePolarAngle)
  Q_PROPERTY(double shapeSpanAngle MEMBER shapeSpanAngle)
  Q_PROPERTY(double shapeRingWidth MEMBER shapeRingWidth)
  Q_PROPERTY(double shapeParaAlpha MEMBER shapeParaAlpha)
  Q_PROPERTY(double shapeParaTheta MEMBER shapeParaTheta)
  Q_PROPERTY(double shapeParaPhi MEMBER shapeParaPhi)
  Q_PROPERTY(G4ThreeVector shapeLowNorm MEMBER shapeLowNorm)
  Q_PROPERTY(G4ThreeVector shapeHighNorm MEMBER shapeHighNorm)
  Q_PROPERTY(Material::Type materialType MEMBER materialType)
  Q_PROPERTY(QString materialName MEMBER materialName)
  Q_PROPERTY(QString customMaterialDefinitionJson MEMBER customMaterialDefinitionJson)
  Q_PROPERTY(G4ThreeVector position MEMBER position)
  Q_PROPERTY(G4ThreeVector rotation MEMBER rotation)
  Q_PROPERTY(G4ThreeVector size MEMBER size)
  Q_PROPERTY(bool enableMagneticField MEMBER enableMagneticField)
  Q_PROPERTY(double magneticFieldStrength MEMBER magneticFieldStrength)
  Q_PROPERTY(G4ThreeVector magneticFieldDirection MEMBER magneticFieldDirection)

public:
  // Every default record draws a fresh uuid.
  ZTRObjectConfiguration();

  bool operator==(const ZTRObjectConfiguration& other) const;
  bool operator!=(const ZTRObjectConfiguration& other) const { return !(*this == other); }

  QJsonObject toJson() const;
  // Applies the members present; the others keep their values.
  void fromJson(const QJsonObject& object);

  // A new solid named after the object, registered with the kernel's store.
  G4VSolid* buildSolid() const;
  // The object's material, or null when it can be neither found nor built.
  G4Material* buildMaterial() const;

  QString name = QStringLiteral("Object");
  QString uuid;
  ZTRShape::Type shape = ZTRShape::Box;
  double shapeBaseHoleWidth = 0.0;
  double shapeTopWidth = 0.1;
  double shapeTopHoleWidth = 0.0;
  double shapeTopY = 0.1;
  double shapeStartAngle = 0.0;
  double shapeEndAngle = 360.0;
  double shapePolarAngle = 0.0;
  double shapeSpanAngle = 180.0;
  double shapeRingWidth = 40.0;
  double shapeParaAlpha = 0.0;
  double shapeParaTheta = 0.0;
  double shapeParaPhi = 0.0;
  G4ThreeVector shapeLowNorm{0.0, 0.0, -1.0};
  G4ThreeVector shapeHighNorm{0.0, 0.0, 1.0};
  Material::Type materialType = Material::Lead;
  QString materialName;
  QString customMaterialDefinitionJson;
  G4ThreeVector position{0.0, 0.0, 0.0};
  G4ThreeVector rotation{0.0, 0.0, 0.0};
  G4ThreeVector size{10.0, 10.0, 10.0};
  bool enableMagneticField = false;
  double magneticFieldStrength = 1.0;
  G4ThreeVector magneticFieldDirection{0.0, 0.0, 1.0};
};

Q_DECLARE_METATYPE(ZTRObjectConfiguration)

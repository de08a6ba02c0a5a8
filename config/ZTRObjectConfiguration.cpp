/*
 * Gives scene object records their identity, comparison and JSON form. Both JSON directions run
 * through the gadget helpers over the class's meta-object, so the property list decides what is
 * stored, while the comparison names its fields by hand.
 */
#include "ZTRObjectConfiguration.h"

#include "GadgetJson.h"

#include <QUuid>

ZTRObjectConfiguration::ZTRObjectConfiguration()
  : uuid(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

// The uuid counts too, so two default records are unequal, and numbers are compared exactly,
// without a tolerance. A property added to the class has to be added here as well, or a change to
// it goes unnoticed.
bool ZTRObjectConfiguration::operator==(const ZTRObjectConfiguration& other) const
{
  return name == other.name && uuid == other.uuid && shape == other.shape
         && shapeBaseHoleWidth == other.shapeBaseHoleWidth && shapeTopWidth == other.shapeTopWidth
         && shapeTopHoleWidth == other.shapeTopHoleWidth && shapeTopY == other.shapeTopY
         && shapeStartAngle == other.shapeStartAngle && shapeEndAngle == other.shapeEndAngle
         && shapePolarAngle == other.shapePolarAngle && shapeSpanAngle == other.shapeSpanAngle
         && shapeRingWidth == other.shapeRingWidth && shapeParaAlpha == other.shapeParaAlpha
         && shapeParaTheta == other.shapeParaTheta && shapeParaPhi == other.shapeParaPhi
         && shapeLowNorm == other.shapeLowNorm && shapeHighNorm == other.shapeHighNorm
         && materialType == other.materialType && materialName == other.materialName
         && customMaterialDefinitionJson == other.customMaterialDefinitionJson && position == other.position
         && rotation == other.rotation && size == other.size && enableMagneticField == other.enableMagneticField
         && magneticFieldStrength == other.magneticFieldStrength
         && magneticFieldDirection == other.magneticFieldDirection;
}

QJsonObject ZTRObjectConfiguration::toJson() const
{
  return gadgetToJson(staticMetaObject, this);
}

void ZTRObjectConfiguration::fromJson(const QJsonObject& object)
{
  // An object without a uuid member leaves the record the one it already has.
  gadgetFromJson(staticMetaObject, this, object);
}

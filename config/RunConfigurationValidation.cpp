#include "RunConfigurationValidation.h"

#include "RunConfiguration.h"

#include <cmath>

namespace {

bool isValue(int value, int end)
{
  return value >= 0 && value < end;
}

bool allAboveZero(const G4ThreeVector& vector)
{
  // Written so that NaN fails too.
  return vector.x() > 0.0 && vector.y() > 0.0 && vector.z() > 0.0;
}

bool isVoxelCount(double count)
{
  return count >= 1.0 && std::floor(count) == count && count <= 2147483647.0;
}

QString firstInvalidSceneObjectMember(const QVector<ZTRObjectConfiguration>& sceneObjects)
{
  for (int i = 0; i < sceneObjects.size(); ++i) {
    const ZTRObjectConfiguration& sceneObject = sceneObjects.at(i);
    const QString prefix = QStringLiteral("sceneObjects[%1].").arg(i);
    if (!isValue(sceneObject.shape, ZTRShape::LastElement))
      return prefix + QStringLiteral("shape");
    if (!isValue(sceneObject.materialType, Material::LastElement))
      return prefix + QStringLiteral("materialType");
  }
  return QString();
}

} // namespace

QString firstInvalidMember(const RunConfiguration& configuration)
{
  // UnitScale has no LastElement: Joule is its last value.
  if (!isValue(configuration.unitScale, UnitScale::Joule + 1))
    return QStringLiteral("unitScale");
  if (!isValue(configuration.particleType, Particle::LastElement))
    return QStringLiteral("particleType");
  if (!(configuration.beamDirection.mag2() > 0.0))
    return QStringLiteral("beamDirection");
  if (!isValue(configuration.beamShapeType, Beam::LastElement))
    return QStringLiteral("beamShapeType");
  if (!isValue(configuration.detectorShape, ZTRShape::LastElement))
    return QStringLiteral("detectorShape");
  if (!isValue(configuration.detectorMaterialType, Material::LastElement))
    return QStringLiteral("detectorMaterialType");
  if (!allAboveZero(configuration.detectorSize))
    return QStringLiteral("detectorSize");
  if (!allAboveZero(configuration.worldSize))
    return QStringLiteral("worldSize");
  if (!isVoxelCount(configuration.gridSize.x()) || !isVoxelCount(configuration.gridSize.y()) || !isVoxelCount(configuration.gridSize.z()))
    return QStringLiteral("gridSize");
  if (!allAboveZero(configuration.voxelSize))
    return QStringLiteral("voxelSize");
  if (configuration.eventCount < 0)
    return QStringLiteral("eventCount");
  if (!isSelectablePhysicsList(configuration.physicsListType))
    return QStringLiteral("physicsListType");
  return firstInvalidSceneObjectMember(configuration.sceneObjects);
}

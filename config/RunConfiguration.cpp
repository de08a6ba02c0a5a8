/*
 * Holds the process's one run configuration, converts it to and from JSON through its property
 * list, and finds scene objects in it.
 */
#include "RunConfiguration.h"

#include "GadgetJson.h"
#include "PhysicsListManager.h"

#include <QJsonArray>

RunConfiguration runConfiguration;

// Runs during static initialisation for the global above, so the manager's instance() must work
// before main.
RunConfiguration::RunConfiguration()
  : physicsListType(PhysicsListManager::instance()->type())
{
}

QJsonObject RunConfiguration::toJson() const
{
  return gadgetToJson(staticMetaObject, this);
}

void RunConfiguration::fromJson(const QJsonObject& object)
{
  gadgetFromJson(staticMetaObject, this, object);
}

QString RunConfiguration::listSizeProblem(const QJsonObject& object)
{
  // A missing or non-array member counts as 0; 1000 objects pass, 1001 do not.
  const int count = object.value(QStringLiteral("sceneObjects")).toArray().size();
  if (count > maxSceneObjects)
    return QStringLiteral("holds %1 scene objects, more than the %2 a scene may hold").arg(count).arg(maxSceneObjects);
  return QString();
}

ZTRObjectConfiguration* findSceneObject(const QString& uuid)
{
  for (ZTRObjectConfiguration& sceneObject : runConfiguration.sceneObjects) {
    if (sceneObject.uuid == uuid)
      return &sceneObject;
  }
  return nullptr;
}

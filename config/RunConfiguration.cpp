#include "RunConfiguration.h"

#include "GadgetJson.h"
#include "PhysicsListManager.h"

RunConfiguration runConfiguration;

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

ZTRObjectConfiguration* findSceneObject(const QString& uuid)
{
  for (ZTRObjectConfiguration& sceneObject : runConfiguration.sceneObjects) {
    if (sceneObject.uuid == uuid)
      return &sceneObject;
  }
  return nullptr;
}

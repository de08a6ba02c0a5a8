/*
 * Converts one material definition to and from a JSON object. Writing depends on the kind and
 * leaves out the fields it does not use, while reading takes whatever keys are present. A
 * definition read with both a base material and components keeps both in memory, but writing it
 * stores just one of them.
 */
#include "CustomMaterialDefinition.h"

#include "JsonNumbers.h"

#include <QJsonArray>

QJsonObject CustomMaterialDefinition::toJson() const
{
  QJsonObject object;
  object.insert(QStringLiteral("name"), name);
  object.insert(QStringLiteral("kind"), kind);
  object.insert(QStringLiteral("density_g_cm3"), density);
  // Any kind number other than DensityOverride, even one outside the enumeration, takes the
  // components branch.
  if (kind == DensityOverride) {
    object.insert(QStringLiteral("baseMaterialName"), baseMaterialName);
  } else {
    QJsonArray array;
    for (const CustomMaterialComponent& component : components)
      array.append(QJsonObject{{QStringLiteral("element"), component.element},
                               {QStringLiteral("value"), component.value}});
    object.insert(QStringLiteral("components"), array);
  }
  return object;
}

CustomMaterialDefinition CustomMaterialDefinition::fromJson(const QJsonObject& object)
{
  CustomMaterialDefinition definition;
  definition.name = object.value(QStringLiteral("name")).toString();
  // A text or a fraction such as 1.5 also falls back, but a whole number outside the enumeration
  // is kept.
  definition.kind = wholeNumberOr(object.value(QStringLiteral("kind")), DensityOverride);
  definition.density = object.value(QStringLiteral("density_g_cm3")).toDouble(1.0);
  definition.baseMaterialName = object.value(QStringLiteral("baseMaterialName")).toString();
  if (object.contains(QStringLiteral("components"))) {
    for (const QJsonValue& element : object.value(QStringLiteral("components")).toArray()) {
      const QJsonObject componentObject = element.toObject();
      CustomMaterialComponent component;
      component.value = componentObject.value(QStringLiteral("value")).toDouble(0.0);
      component.element = componentObject.value(QStringLiteral("element")).toString();
      definition.components.append(component);
    }
  }
  return definition;
}

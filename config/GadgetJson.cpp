/*
 * Turns a Qt gadget into a JSON object and back by walking the property list of its meta-object,
 * so a new property of an ordinary type needs no change here. Both directions test a property in
 * the same order: vector, scene-object list, enumeration, then Qt's own conversion. A type given a
 * special form in one direction needs its counterpart in the other. Scene objects convert
 * themselves through their own toJson() and fromJson().
 */
#include "GadgetJson.h"

#include "ZTRObjectConfiguration.h"

#include <QJsonArray>
#include <QMetaEnum>
#include <QMetaObject>
#include <QMetaProperty>
#include <QVariant>
#include <QVector>

#include <cstring>

namespace {

// These are compared as text with the type name the meta-object reports. If a type is renamed and
// its text here is not, its properties fall through to the general conversion.
const char* const vectorTypeName = "G4ThreeVector";
const char* const sceneObjectsTypeName = "QVector<ZTRObjectConfiguration>";

bool hasTypeName(const QMetaProperty& property, const char* typeName)
{
  return std::strcmp(property.typeName(), typeName) == 0;
}

QJsonArray vectorToJson(const G4ThreeVector& vector)
{
  return QJsonArray{vector.x(), vector.y(), vector.z()};
}

// Exact and case-sensitive, unlike QMetaEnum::keyToValue, which also takes
// scoped names.
bool enumValueOfKey(const QMetaEnum& enumerator, const QString& text, int* value)
{
  // Enumeration keys are plain identifiers, so a character that Latin-1 cannot hold cannot produce
  // a false match.
  const QByteArray key = text.toLatin1();
  for (int i = 0; i < enumerator.keyCount(); ++i) {
    if (key == enumerator.key(i)) {
      *value = enumerator.value(i);
      return true;
    }
  }
  // *value stays as the caller set it when no key matches.
  return false;
}

} // namespace

// The gadget must be of the type that metaObject describes; a void pointer gives no way to check
// it.
QJsonObject gadgetToJson(const QMetaObject& metaObject, const void* gadget)
{
  QJsonObject object;
  for (int i = 0; i < metaObject.propertyCount(); ++i) {
    const QMetaProperty property = metaObject.property(i);
    const QVariant value = property.readOnGadget(gadget);
    const QString name = QString::fromLatin1(property.name());
    if (hasTypeName(property, vectorTypeName)) {
      object.insert(name, vectorToJson(value.value<G4ThreeVector>()));
    } else if (hasTypeName(property, sceneObjectsTypeName)) {
      QJsonArray objects;
      for (const ZTRObjectConfiguration& sceneObject : value.value<QVector<ZTRObjectConfiguration>>())
        objects.append(sceneObject.toJson());
      object.insert(name, objects);
    } else if (property.isEnumType()) {
      const int number = value.toInt();
      // valueToKey() returns null for a number without a key. A Beam::Type of 1 is written as
      // "Box", a 7 as the bare number.
      if (const char* key = property.enumerator().valueToKey(number))
        object.insert(name, QString::fromLatin1(key));
      else
        object.insert(name, number);  // no key to give: readers ignore it
    } else {
      object.insert(name, QJsonValue::fromVariant(value));
    }
  }
  return object;
}

void gadgetFromJson(const QMetaObject& metaObject, void* gadget, const QJsonObject& object)
{
  for (int i = 0; i < metaObject.propertyCount(); ++i) {
    const QMetaProperty property = metaObject.property(i);
    // A missing member leaves the field alone, which is how a partial object changes only what it
    // names.
    const auto member = object.constFind(QString::fromLatin1(property.name()));
    if (member == object.constEnd())
      continue;
    const QJsonValue value = *member;
    if (hasTypeName(property, vectorTypeName)) {
      const QJsonArray components = value.toArray();
      // toArray() gives an empty array for a value that is no array, so this test turns away a
      // wrong type as well as a wrong length.
      if (components.size() != 3)
        continue;
      const G4ThreeVector vector(components.at(0).toDouble(), components.at(1).toDouble(),
                                 components.at(2).toDouble());
      property.writeOnGadget(gadget, QVariant::fromValue(vector));
    } else if (hasTypeName(property, sceneObjectsTypeName)) {
      // Filled from scratch, so a value that is no array clears the list in the gadget.
      QVector<ZTRObjectConfiguration> sceneObjects;
      for (const QJsonValue& element : value.toArray()) {
        ZTRObjectConfiguration sceneObject;
        sceneObject.fromJson(element.toObject());
        sceneObjects.append(sceneObject);
      }
      property.writeOnGadget(gadget, QVariant::fromValue(sceneObjects));
    } else if (property.isEnumType()) {
      int number = 0;
      // The string test keeps out the bare numbers that gadgetToJson() writes for values without a
      // key.
      if (value.isString() && enumValueOfKey(property.enumerator(), value.toString(), &number))
        property.writeOnGadget(gadget, number);
    } else {
      // Qt's conversions decide: a value that does not convert is not written.
      property.writeOnGadget(gadget, value.toVariant());
    }
  }
}

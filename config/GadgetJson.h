#pragma once

#include <QJsonObject>

struct QMetaObject;

// The JSON form of the configuration records, driven by their property lists:
// every property is a member of the same name. Vectors are three-number
// arrays, the scene-object list an array of objects, enumerations their key
// names; everything else takes Qt's JSON form of its value.
QJsonObject gadgetToJson(const QMetaObject& metaObject, const void* gadget);

// Applies the members that the object holds and leaves every other field as
// it is. A member of the wrong form is ignored, except the scene-object list,
// which is always replaced; enumerations are read from their key names only.
void gadgetFromJson(const QMetaObject& metaObject, void* gadget, const QJsonObject& object);

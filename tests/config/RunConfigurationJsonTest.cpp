/*
 * Pins down how a record turns into JSON and back through toJson() and fromJson(). The round trip
 * starts from a record with no default values left, passes through text and compares all
 * properties by reflection. The other tests feed small objects to fromJson(), which reports
 * nothing: unknown names and unusable values are mostly passed over, leaving the field as it was.
 * The strict checks with messages belong to loading from a file, so changes here should keep the
 * two apart.
 */
#include "RunConfiguration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>

#include <gtest/gtest.h>

namespace {

// A record in which every field differs from its default.
RunConfiguration everythingChanged()
{
  // A field that toJson() or fromJson() forgets would come back with its default, and that is
  // noticed only if the value here is a different one. Give a new field a value other than its
  // default as well.
  RunConfiguration c;
  c.gunEnergy = 6.5;
  c.unitScale = UnitScale::keV;
  c.particleType = Particle::UserDefined;
  c.particleSpecialType = QStringLiteral("ion 6 12 3");
  c.particleSpecialCharge = 3;
  c.particleCount = 7;
  c.emitterPosition = {1.5, -2, 3};
  c.beamDirection = {0, 1, 0};
  c.beamShapeType = Beam::Cone;
  c.beamBoxSize = {4, 5, 6};
  c.beamConeRadius = 12.25;
  c.beamConeAngle = 7;
  c.useSensitiveDetector = false;
  c.detectorShape = ZTRShape::Torus;
  // The shape values count upwards from 1, so two fields swapped while writing or reading do not
  // compare equal.
  c.detectorShapeBaseHoleWidth = 1;
  c.detectorShapeTopWidth = 2;
  c.detectorShapeTopHoleWidth = 3;
  c.detectorShapeTopY = 4;
  c.detectorShapeStartAngle = 5;
  c.detectorShapeEndAngle = 6;
  c.detectorShapePolarAngle = 7;
  c.detectorShapeSpanAngle = 8;
  c.detectorShapeRingWidth = 9;
  c.detectorShapeParaAlpha = 10;
  c.detectorShapeParaTheta = 11;
  c.detectorShapeParaPhi = 12;
  c.detectorShapeLowNorm = {0.1, 0.2, -0.9};
  c.detectorShapeHighNorm = {0.3, 0, 0.95};
  c.detectorMaterialType = Material::UserDefined;
  c.detectorMaterialName = QStringLiteral("Boron2");
  c.customMaterialDefinitionJson = QStringLiteral(R"({"name":"Boron2","kind":0})");
  c.detectorPosition = {1, 2, 3};
  c.detectorRotation = {30, 45, 60};
  c.detectorSize = {7, 8, 9};
  c.worldSize = {1, 2, 3};
  c.enableMagneticField = true;
  c.magneticFieldStrength = 2.5;
  c.magneticFieldDirection = {1, 0, 0};
  c.gridSize = {3, 4, 5};
  c.gridOrigin = {-1, -2, -3};
  c.lockGridOriginToDetectorPosition = false;
  c.voxelSize = {0.5, 0.25, 1};
  c.eventCount = 5000;
  c.physicsListType = PhysicsList::ShieldingLEND;
  c.productionCuts = 0.7;

  // Scene objects have their own list of properties, so one of them gets the same treatment as the
  // record.
  ZTRObjectConfiguration shield;
  // The accented letter checks that text outside ASCII survives the way through UTF-8.
  shield.name = QStringLiteral("Shield \u00e9");
  shield.shape = ZTRShape::Angled_Tube;
  shield.shapeBaseHoleWidth = 1;
  shield.shapeTopWidth = 2;
  shield.shapeTopHoleWidth = 3;
  shield.shapeTopY = 4;
  shield.shapeStartAngle = 5;
  shield.shapeEndAngle = 6;
  shield.shapePolarAngle = 7;
  shield.shapeSpanAngle = 8;
  shield.shapeRingWidth = 9;
  shield.shapeParaAlpha = 10;
  shield.shapeParaTheta = 11;
  shield.shapeParaPhi = 12;
  shield.shapeLowNorm = {0, 0.5, -0.5};
  shield.shapeHighNorm = {0.5, 0, 0.5};
  shield.materialType = Material::Concrete;
  shield.materialName = QStringLiteral("x");
  shield.customMaterialDefinitionJson = QStringLiteral("{}");
  shield.position = {10, 20, 30};
  shield.rotation = {1, 2, 3};
  shield.size = {40, 50, 60};
  shield.enableMagneticField = true;
  shield.magneticFieldStrength = 0.5;
  shield.magneticFieldDirection = {0, -1, 0};
  // The second object keeps its defaults apart from the uuid it drew, which shows that order and
  // identity are kept in a list of more than one.
  c.sceneObjects = {shield, ZTRObjectConfiguration()};
  return c;
}

// Compares every property of two gadgets through the property system, so a
// property added later is covered without touching this test.
void expectSameProperties(const QMetaObject& meta, const void* expected, const void* actual)
{
  // The pointers are untyped, so both must point to objects of the class that meta describes; the
  // compiler cannot check this.
  for (int i = 0; i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    const QVariant a = property.readOnGadget(expected);
    const QVariant b = property.readOnGadget(actual);
    // QVariant cannot be relied on to compare custom types by value unless comparators are
    // registered, so vectors and object lists are unwrapped and compared with their own operators.
    if (QByteArray(property.typeName()) == "G4ThreeVector")
      EXPECT_EQ(a.value<G4ThreeVector>(), b.value<G4ThreeVector>()) << property.name();
    else if (QByteArray(property.typeName()) == "QVector<ZTRObjectConfiguration>")
      EXPECT_TRUE(a.value<QVector<ZTRObjectConfiguration>>() == b.value<QVector<ZTRObjectConfiguration>>());
    else
      EXPECT_EQ(a, b) << property.name();
  }
}

QJsonObject parse(const char* text)
{
  // Text that is not valid JSON, or not an object, gives an empty object and no error. A typing
  // mistake in a test's literal would therefore load nothing at all.
  return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

TEST(RunConfigurationJsonTest, RoundTripKeepsEveryField)
{
  const RunConfiguration written = everythingChanged();
  const QJsonObject json = written.toJson();
  // One member for each property of the record; a new property has to raise this number.
  EXPECT_EQ(json.size(), 46);
  // Enumerations are written by key name and not by number, so files keep their meaning if the
  // enumerators are renumbered.
  EXPECT_EQ(json.value(QStringLiteral("detectorShape")), QJsonValue(QStringLiteral("Torus")));
  EXPECT_EQ(json.value(QStringLiteral("unitScale")), QJsonValue(QStringLiteral("keV")));
  EXPECT_EQ(json.value(QStringLiteral("physicsListType")), QJsonValue(QStringLiteral("ShieldingLEND")));
  // A vector is written as a plain array in the order x, y, z.
  EXPECT_EQ(json.value(QStringLiteral("emitterPosition")), QJsonValue(QJsonArray{1.5, -2, 3}));
  const QJsonArray objects = json.value(QStringLiteral("sceneObjects")).toArray();
  ASSERT_EQ(objects.size(), 2);
  EXPECT_EQ(objects[0].toObject().size(), 26);
  EXPECT_EQ(objects[0].toObject().value(QStringLiteral("materialType")), QJsonValue(QStringLiteral("Concrete")));

  // Through text, as a file carries it.
  const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Indented);
  // Starts from defaults, so each changed value found in it must have come from the text.
  RunConfiguration read;
  read.fromJson(QJsonDocument::fromJson(text).object());
  expectSameProperties(RunConfiguration::staticMetaObject, &written, &read);
  ASSERT_EQ(read.sceneObjects.size(), 2);
  // The list was already compared as a whole; going through the properties one by one names the
  // field that differs.
  expectSameProperties(ZTRObjectConfiguration::staticMetaObject, &written.sceneObjects[0], &read.sceneObjects[0]);
  EXPECT_EQ(read.sceneObjects[1].uuid, written.sceneObjects[1].uuid);
}

// Members that are absent keep their values, and names that are not known are ignored. Names are
// case-sensitive: "EventCount" with 7 must not touch eventCount, which ends up as 42.
TEST(RunConfigurationJsonTest, PartialObjectChangesOnlyItsMembers)
{
  const RunConfiguration before = everythingChanged();
  RunConfiguration c = before;
  c.fromJson(parse(R"({"eventCount": 42, "noSuchMember": 1, "EventCount": 7})"));
  EXPECT_EQ(c.eventCount, 42);
  // Puts the one expected change back, so that the remaining fields can be compared in one go.
  c.eventCount = before.eventCount;
  expectSameProperties(RunConfiguration::staticMetaObject, &before, &c);
}

// The length of the array decides first: two or four elements, or a string, leave the vector
// alone. Three elements are always taken, and those that are not numbers count as 0, so ["a", "b",
// "c"] gives the zero vector and not the old value.
TEST(RunConfigurationJsonTest, VectorsNeedExactlyThreeElements)
{
  struct Case
  {
    const char* json;
    G4ThreeVector expected;
  };
  // The default of emitterPosition, which a new record holds when the member is passed over.
  const G4ThreeVector unchanged(0, 0, -50);
  const Case cases[] = {
    {R"({"emitterPosition": [1, 2]})", unchanged},
    {R"({"emitterPosition": [1, 2, 3, 4]})", unchanged},
    {R"({"emitterPosition": "1 2 3"})", unchanged},
    {R"({"emitterPosition": ["a", "b", "c"]})", G4ThreeVector(0, 0, 0)},
    {R"({"emitterPosition": [7, 8, 9]})", G4ThreeVector(7, 8, 9)},
  };
  for (const Case& c : cases) {
    RunConfiguration record;
    record.fromJson(parse(c.json));
    EXPECT_EQ(record.emitterPosition, c.expected) << c.json;
  }
}

// Only the bare key in its exact spelling is taken. MeV is the default, so a case that expects MeV
// means that the value was ignored.
TEST(RunConfigurationJsonTest, EnumerationsOnlyFromExactKeyNames)
{
  struct Case
  {
    const char* json;
    UnitScale::Type expected;
  };
  // The name with its scope needs a case of its own, since Qt's key lookup can accept scoped names
  // by itself.
  const Case cases[] = {
    {R"({"unitScale": "keV"})", UnitScale::keV},
    {R"({"unitScale": "KEV"})", UnitScale::MeV},
    {R"({"unitScale": 1})", UnitScale::MeV},
    {R"({"unitScale": "UnitScale::keV"})", UnitScale::MeV},
    {R"({"unitScale": true})", UnitScale::MeV},
  };
  for (const Case& c : cases) {
    RunConfiguration record;
    record.fromJson(parse(c.json));
    EXPECT_EQ(record.unitScale, c.expected) << c.json;
  }
}

// A string that cannot be converted leaves gunEnergy at its default of 10, unlike elements of a
// vector, which turn into 0. The other members of the same object are still applied.
TEST(RunConfigurationJsonTest, ScalarsFollowQtConversions)
{
  RunConfiguration record;
  record.fromJson(parse(R"({"gunEnergy": "not a number", "useSensitiveDetector": false,
                            "detectorMaterialName": "Steel", "particleCount": 3})"));
  EXPECT_EQ(record.gunEnergy, 10.0);
  EXPECT_FALSE(record.useSensitiveDetector);
  EXPECT_EQ(record.detectorMaterialName, QStringLiteral("Steel"));
  EXPECT_EQ(record.particleCount, 3);
}

// The list is the exception to merging: once the member is present, the old objects go, whatever
// the value is. Anything but an array counts as an empty list.
TEST(RunConfigurationJsonTest, SceneObjectsMemberAlwaysReplacesTheList)
{
  const char* const emptying[] = {
    R"({"sceneObjects": {}})",
    R"({"sceneObjects": 3})",
    R"({"sceneObjects": []})",
  };
  for (const char* json : emptying) {
    // Starts with two objects, so an empty list afterwards proves that they were removed.
    RunConfiguration record = everythingChanged();
    record.fromJson(parse(json));
    EXPECT_TRUE(record.sceneObjects.isEmpty()) << json;
  }

  RunConfiguration record = everythingChanged();
  record.fromJson(parse(R"({"sceneObjects": [1, 2]})"));
  // Elements that are not objects still count: each gives an object with default values and its
  // own uuid, so [1, 2] yields two.
  ASSERT_EQ(record.sceneObjects.size(), 2);
  EXPECT_EQ(record.sceneObjects[0].name, QStringLiteral("Object"));
  EXPECT_NE(record.sceneObjects[0].uuid, record.sceneObjects[1].uuid);

  // Without a uuid in the file, every load draws a new one.
  const QJsonObject noUuid = parse(R"({"sceneObjects": [{"name": "Block", "shape": "Sphere"}]})");
  // Two records load the same object, so a uuid derived from the content would come out equal and
  // fail the last check.
  RunConfiguration first;
  RunConfiguration second;
  first.fromJson(noUuid);
  second.fromJson(noUuid);
  ASSERT_EQ(first.sceneObjects.size(), 1);
  EXPECT_EQ(first.sceneObjects[0].name, QStringLiteral("Block"));
  EXPECT_EQ(first.sceneObjects[0].shape, ZTRShape::Sphere);
  EXPECT_NE(first.sceneObjects[0].uuid, second.sceneObjects[0].uuid);
}

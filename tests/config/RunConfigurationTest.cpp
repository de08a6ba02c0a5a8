/*
 * Checks the record itself: its defaults, its list of properties, how copies and scene objects
 * behave, and the registration of its types with Qt. The JSON form is built on the properties, so
 * their number, order and type names are fixed here. Tests that touch the global runConfiguration
 * or the physics list manager put the old value back at the end, since other tests in the process
 * share them.
 */
#include "ConfigTestSupport.h"
#include "ConfigurationMetaTypes.h"
#include "PhysicsListManager.h"
#include "RunConfiguration.h"

#include <QMetaProperty>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The JSON tests rely on several of these values, such as 10.0, MeV and (0, 0, -50), to tell an
// ignored member from one that was applied.
TEST(RunConfigurationTest, DefaultRecord)
{
  const RunConfiguration c;
  EXPECT_EQ(c.gunEnergy, 10.0);
  EXPECT_EQ(c.unitScale, UnitScale::MeV);
  EXPECT_EQ(c.particleType, Particle::Electron);
  EXPECT_EQ(c.particleSpecialCharge, -1);
  EXPECT_EQ(c.emitterPosition, G4ThreeVector(0, 0, -50));
  EXPECT_EQ(c.beamBoxSize, G4ThreeVector(20, 20, 20));
  EXPECT_EQ(c.detectorShapeEndAngle, 360.0);
  EXPECT_EQ(c.detectorShapeLowNorm, G4ThreeVector(0, 0, -1));
  EXPECT_EQ(c.detectorMaterialType, Material::Lead);
  EXPECT_EQ(c.detectorSize, G4ThreeVector(20, 20, 5));
  EXPECT_EQ(c.worldSize, G4ThreeVector(0.3, 0.3, 0.4));
  EXPECT_EQ(c.gridSize, G4ThreeVector(1, 1, 1));
  EXPECT_EQ(c.voxelSize, G4ThreeVector(2, 2, 2));
  EXPECT_TRUE(c.lockGridOriginToDetectorPosition);
  EXPECT_EQ(c.eventCount, 1000);
  EXPECT_EQ(c.productionCuts, 1.0);
  EXPECT_TRUE(c.sceneObjects.isEmpty());
  // Not a constant: the default is whatever the manager has selected when the record is made.
  EXPECT_EQ(c.physicsListType, PhysicsListManager::instance()->type());
}

using RunConfigurationSelectionTest = IsolatedDirectoriesTest;

// The selection is read by each construction, so a record made after a change gets the new list.
TEST_F(RunConfigurationSelectionTest, PhysicsListDefaultFollowsTheSelection)
{
  PhysicsListManager* manager = PhysicsListManager::instance();
  // The manager is a single shared instance. The check between here and the restoring call is an
  // EXPECT, so the old type is put back even if it fails.
  const PhysicsList::Type saved = manager->type();
  manager->setType(PhysicsList::LBE);
  EXPECT_EQ(RunConfiguration().physicsListType, PhysicsList::LBE);
  manager->setType(saved);
}

TEST(RunConfigurationTest, PropertyListIsTheJsonForm)
{
  const QMetaObject& meta = RunConfiguration::staticMetaObject;
  // An ASSERT, because the fixed indexes below make sense only with this number of properties.
  ASSERT_EQ(meta.propertyCount(), 46);
  EXPECT_STREQ(meta.property(0).name(), "gunEnergy");
  EXPECT_STREQ(meta.property(43).name(), "physicsListType");
  EXPECT_STREQ(meta.property(45).name(), "sceneObjects");
  // The exact spelling matters: code that chooses by type name, as the comparison in the JSON
  // tests does, would miss the list under an alias.
  EXPECT_STREQ(meta.property(45).typeName(), "QVector<ZTRObjectConfiguration>");
  int vectors = 0;
  int enumerations = 0;
  for (int i = 0; i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    EXPECT_TRUE(property.isWritable()) << property.name();
    // Adds the result of the comparison, 1 for a match and 0 otherwise.
    vectors += QByteArray(property.typeName()) == "G4ThreeVector";
    enumerations += property.isEnumType();
  }
  EXPECT_EQ(vectors, 13);
  EXPECT_EQ(enumerations, 6);
  EXPECT_EQ(ZTRObjectConfiguration::staticMetaObject.propertyCount(), 26);
}

// QVector shares its data between copies until one of them is written to. Renaming and appending
// in the copy must detach it, leaving the source with its one object named "Object".
TEST(RunConfigurationTest, CopiesAreIndependent)
{
  RunConfiguration source;
  source.sceneObjects.append(ZTRObjectConfiguration());
  RunConfiguration copy = source;
  copy.sceneObjects[0].name = QStringLiteral("changed");
  copy.sceneObjects.append(ZTRObjectConfiguration());
  ASSERT_EQ(source.sceneObjects.size(), 1);
  EXPECT_EQ(source.sceneObjects[0].name, QStringLiteral("Object"));
}

TEST(RunConfigurationTest, SceneObjectsGetFreshLowerCaseUuids)
{
  const ZTRObjectConfiguration a;
  const ZTRObjectConfiguration b;
  // Lower case and without the braces that QUuid::toString() adds by default; the anchors rule out
  // anything around it.
  const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
  EXPECT_TRUE(form.match(a.uuid).hasMatch()) << a.uuid.toStdString();
  EXPECT_NE(a.uuid, b.uuid);
  EXPECT_NE(a, b);
  // Two new objects differ only in their uuid, so giving one the other's uuid must make them
  // equal.
  ZTRObjectConfiguration sameUuid = b;
  sameUuid.uuid = a.uuid;
  EXPECT_EQ(a, sameUuid);
}

// The lookup goes through the global list, takes the first match, and returns a pointer into the
// list that can be written through. An empty list or an unknown uuid gives nullptr.
TEST(RunConfigurationTest, FindSceneObject)
{
  const QVector<ZTRObjectConfiguration> saved = runConfiguration.sceneObjects;
  runConfiguration.sceneObjects.clear();
  EXPECT_EQ(findSceneObject(QStringLiteral("anything")), nullptr);

  ZTRObjectConfiguration first;
  ZTRObjectConfiguration second;
  second.uuid = first.uuid;  // only a hand-edited file can do this
  second.name = QStringLiteral("second");
  runConfiguration.sceneObjects = {first, second};
  // Shares its list with the global record until one side is written to, which sets up the check
  // that an edit through the pointer does not reach copies.
  const RunConfiguration sharingCopy = runConfiguration;

  ZTRObjectConfiguration* found = findSceneObject(first.uuid);
  ASSERT_NE(found, nullptr);
  // Both objects carry the same uuid; the name shows that the earlier one was returned.
  EXPECT_EQ(found->name, QStringLiteral("Object"));
  found->name = QStringLiteral("edited");
  EXPECT_EQ(runConfiguration.sceneObjects[0].name, QStringLiteral("edited"));
  EXPECT_EQ(sharingCopy.sceneObjects[0].name, QStringLiteral("Object"));

  // The text has to match exactly, so neither upper case nor added braces are accepted.
  EXPECT_EQ(findSceneObject(first.uuid.toUpper()), nullptr);
  EXPECT_EQ(findSceneObject(QLatin1Char('{') + first.uuid + QLatin1Char('}')), nullptr);
  EXPECT_EQ(findSceneObject(QStringLiteral("no-such-uuid")), nullptr);
  runConfiguration.sceneObjects = saved;
}

TEST(RunConfigurationTest, MetaTypesAreKnownByName)
{
  // Called twice on purpose: repeating the registration must do no harm.
  registerConfigurationMetaTypes();
  registerConfigurationMetaTypes();
  for (const char* name : {"Beam::Type", "Material::Type", "Particle::Type", "UnitScale::Type", "PhysicsList::Type",
                           "ZTRShape::Type", "G4ThreeVector", "ZTRObjectConfiguration",
                           "QVector<ZTRObjectConfiguration>"})
    EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType) << name;
  // The flag marks the type as an enumeration for Qt and not as some opaque value.
  EXPECT_TRUE(QMetaType::typeFlags(QMetaType::type("Material::Type")) & QMetaType::IsEnumeration);
  // A property of an enumeration then reads as a value of that enumeration.
  const RunConfiguration c;
  const QMetaObject& meta = RunConfiguration::staticMetaObject;
  const QVariant unit = meta.property(meta.indexOfProperty("unitScale")).readOnGadget(&c);
  // The value keeps its own type instead of decaying to int, which is what lets toString() give
  // the key name "MeV" and not a number.
  EXPECT_EQ(unit.userType(), qMetaTypeId<UnitScale::Type>());
  EXPECT_EQ(unit.toString(), QStringLiteral("MeV"));
}

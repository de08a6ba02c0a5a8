/*
 * Checks the user's own materials, from the JSON form of a single definition to the file that
 * holds the list. The store reads the file once, then works on its list in memory and writes the
 * list back after changes. Restarts are played by building a second store on the same file. The
 * rules covered are tolerant reading, exact and case-sensitive names, the first match winning
 * among duplicates, and a failed save that harms neither the file nor the list.
 */
#include "ConfigTestSupport.h"
#include "CustomMaterialStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

class CustomMaterialStoreTest : public IsolatedDirectoriesTest
{
protected:
  // The assertion leaves this helper but not the calling test. The file is closed on return, so a
  // store built afterwards sees the full content.
  static void writeFile(const QByteArray& content)
  {
    QFile file(CustomMaterialStore::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  // A missing or unreadable file also gives an empty array, so a test that needs the file to exist
  // has to check that separately.
  static QJsonArray fileArray()
  {
    QFile file(CustomMaterialStore::filePath());
    if (!file.open(QIODevice::ReadOnly))
      return QJsonArray();
    return QJsonDocument::fromJson(file.readAll()).array();
  }

  static QStringList names(const QVector<CustomMaterialDefinition>& definitions)
  {
    QStringList list;
    for (const CustomMaterialDefinition& definition : definitions)
      list.append(definition.name);
    return list;
  }
};

CustomMaterialDefinition molecule(const QString& name)
{
  CustomMaterialDefinition definition;
  definition.name = name;
  definition.kind = CustomMaterialDefinition::Molecule;
  definition.density = 0.92;
  definition.components = {{QStringLiteral("H"), 2}, {QStringLiteral("O"), 1}};
  return definition;
}

} // namespace

TEST(CustomMaterialDefinitionTest, JsonKeepsWhatTheKindUses)
{
  CustomMaterialDefinition override;
  override.name = QStringLiteral("DenseWater");
  override.kind = CustomMaterialDefinition::DensityOverride;
  override.density = 1.2;
  override.baseMaterialName = QStringLiteral("G4_WATER");
  // Components have no meaning for a density override. They are set here to show that toJson()
  // leaves them out and that they are empty after reading back.
  override.components = {{QStringLiteral("H"), 1}};
  const QJsonObject overrideJson = override.toJson();
  EXPECT_EQ(overrideJson.keys(),
            (QStringList{QStringLiteral("baseMaterialName"), QStringLiteral("density_g_cm3"), QStringLiteral("kind"),
                         QStringLiteral("name")}));
  CustomMaterialDefinition expected = override;
  expected.components.clear();
  EXPECT_EQ(CustomMaterialDefinition::fromJson(overrideJson), expected);

  CustomMaterialDefinition mixture;
  mixture.name = QStringLiteral("Mix");
  mixture.density = 2.5;
  // The opposite case: a base material is set although this kind does not use it, and it must not
  // reach the JSON.
  mixture.baseMaterialName = QStringLiteral("dropped");
  mixture.components = {{QStringLiteral("Fe"), 0.7}, {QStringLiteral("C"), 0.3}};
  const QJsonObject mixtureJson = mixture.toJson();
  EXPECT_FALSE(mixtureJson.contains(QStringLiteral("baseMaterialName")));
  expected = mixture;
  expected.baseMaterialName.clear();
  EXPECT_EQ(CustomMaterialDefinition::fromJson(mixtureJson), expected);
}

TEST(CustomMaterialDefinitionTest, ReadingNeverFails)
{
  struct Case
  {
    const char* json;
    int kind;
    double density;
    int components;
  };
  // Anything unusable falls back to a default: kind 0 for 1.5 or 1e12, density 1.0 for a text, and
  // no components for a 7 in place of the array. Broken entries inside the array are kept, so the
  // last case still has 3 components.
  const Case cases[] = {
    {R"({"name": "A"})", 0, 1.0, 0},
    {R"({"name": "A", "kind": 1.5, "density_g_cm3": "heavy"})", 0, 1.0, 0},
    {R"({"name": "A", "kind": 2, "density_g_cm3": 3, "components": 7})", 2, 3.0, 0},
    {R"({"name": "A", "kind": 1e12})", 0, 1.0, 0},
    {R"({"name": "A", "kind": 1, "components": [5, {"element": "H"}, {"value": 2}]})", 1, 1.0, 3},
  };
  for (const Case& c : cases) {
    const CustomMaterialDefinition d = CustomMaterialDefinition::fromJson(QJsonDocument::fromJson(c.json).object());
    EXPECT_EQ(d.kind, c.kind) << c.json;
    EXPECT_EQ(d.density, c.density) << c.json;
    EXPECT_EQ(d.components.size(), c.components) << c.json;
  }
  const CustomMaterialDefinition bare =
    CustomMaterialDefinition::fromJson(QJsonDocument::fromJson(R"({"components": [5]})").object());
  ASSERT_EQ(bare.components.size(), 1);
  // An entry that is no object becomes a component with an empty name and the value 0.
  EXPECT_EQ(bare.components[0], (CustomMaterialComponent{QString(), 0.0}));
}

TEST_F(CustomMaterialStoreTest, BadFilesGiveAnEmptyList)
{
  // The last content is a valid array, but two entries are no objects and the third has no name,
  // so none of them is taken.
  const QByteArray contents[] = {"", "[]", R"({"name": "A"})", "not json", R"([3, "text", {"kind": 1}])"};
  for (const QByteArray& content : contents) {
    writeFile(content);
    CustomMaterialStore store;
    EXPECT_TRUE(store.definitions().isEmpty()) << content.constData();
  }
  QFile::remove(CustomMaterialStore::filePath());
  CustomMaterialStore store;
  EXPECT_TRUE(store.definitions().isEmpty());
  // Reading must not create the file.
  EXPECT_FALSE(QFile::exists(CustomMaterialStore::filePath()));
}

TEST_F(CustomMaterialStoreTest, ChangesSurviveARestart)
{
  {
    CustomMaterialStore session;
    session.upsert(molecule(QStringLiteral("Ice")));
    session.upsert(molecule(QStringLiteral("Steam")));
    CustomMaterialDefinition denser = molecule(QStringLiteral("Ice"));
    denser.density = 0.95;
    // The name exists already, so the entry is replaced where it stands: Ice keeps the first place
    // and gets the density 0.95.
    session.upsert(denser);
    session.rename(QStringLiteral("Steam"), QStringLiteral("Vapour"));
    session.upsert(molecule(QStringLiteral("Gone")));
    session.remove(QStringLiteral("Gone"));
  }
  // A new store has nothing in memory, so whatever it lists must have come from the file.
  CustomMaterialStore nextSession;
  const QVector<CustomMaterialDefinition> definitions = nextSession.definitions();
  EXPECT_EQ(names(definitions), (QStringList{QStringLiteral("Ice"), QStringLiteral("Vapour")}));
  EXPECT_EQ(definitions[0].density, 0.95);
  EXPECT_EQ(definitions[1].components, molecule(QString()).components);
}

TEST_F(CustomMaterialStoreTest, FileIsReadOnceAndDuplicatesFollowTheRules)
{
  // Loading keeps all three entries, even the two that have the same name; "twin" counts as a
  // different one.
  writeFile(R"([{"name": "Twin", "kind": 2, "density_g_cm3": 1},
                {"name": "twin"},
                {"name": "Twin", "kind": 2, "density_g_cm3": 2}])");
  CustomMaterialStore store;
  ASSERT_EQ(store.definitions().size(), 3);
  writeFile("[]");  // not seen: the file was read already
  EXPECT_EQ(store.definitions().size(), 3);

  CustomMaterialDefinition replacement = molecule(QStringLiteral("Twin"));
  store.upsert(replacement);
  QVector<CustomMaterialDefinition> definitions = store.definitions();
  // The first Twin alone was replaced; the one at index 2 still has its density of 2.
  EXPECT_EQ(definitions[0], replacement);
  EXPECT_EQ(definitions[2].density, 2.0);

  // Renaming also takes the first match, so afterwards Twin means what was the last entry.
  // Removing that name must leave "twin" alone.
  store.rename(QStringLiteral("Twin"), QStringLiteral("First"));
  EXPECT_EQ(names(store.definitions()),
            (QStringList{QStringLiteral("First"), QStringLiteral("twin"), QStringLiteral("Twin")}));
  store.upsert(molecule(QStringLiteral("Twin")));
  store.remove(QStringLiteral("Twin"));
  EXPECT_EQ(names(store.definitions()), (QStringList{QStringLiteral("First"), QStringLiteral("twin")}));
  EXPECT_EQ(fileArray().size(), 2);
}

TEST_F(CustomMaterialStoreTest, WhatWritesAndWhatDoesNot)
{
  // The steps build on each other: the file must still be absent after the first two calls, so
  // that its appearance can be put down to remove().
  CustomMaterialStore store;
  store.upsert(CustomMaterialDefinition());  // no name: ignored, nothing written
  EXPECT_FALSE(QFile::exists(CustomMaterialStore::filePath()));
  store.rename(QStringLiteral("absent"), QStringLiteral("x"));
  EXPECT_FALSE(QFile::exists(CustomMaterialStore::filePath()));
  store.remove(QStringLiteral("absent"));  // still rewrites the file
  EXPECT_TRUE(QFile::exists(CustomMaterialStore::filePath()));
  EXPECT_TRUE(fileArray().isEmpty());
}

TEST_F(CustomMaterialStoreTest, FailedSaveKeepsTheFileAndWarns)
{
  CustomMaterialStore store;
  store.upsert(molecule(QStringLiteral("Kept")));
  const QByteArray before = fileContent(CustomMaterialStore::filePath());
  ASSERT_FALSE(before.isEmpty());

  {
    // The new content does not fit: the write fails half-way.
    const FileSizeLimit limit(static_cast<rlim_t>(before.size()));
    const WarningRecorder recorder;
    store.upsert(molecule(QStringLiteral("InMemory")));
    // Asserted before the first warning is read, because indexing an empty list is not allowed.
    ASSERT_EQ(WarningRecorder::warnings().size(), 1);
    EXPECT_TRUE(WarningRecorder::warnings()[0].startsWith(QStringLiteral("Custom materials not saved")));
  }
  EXPECT_EQ(fileContent(CustomMaterialStore::filePath()), before);
  // A second entry would be a temporary file left behind by the failed save.
  EXPECT_EQ(QDir(dataDirectory()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  // The change stays in memory although it was not saved, which lets a later save catch up.
  EXPECT_EQ(names(store.definitions()), (QStringList{QStringLiteral("Kept"), QStringLiteral("InMemory")}));

  // The next save that succeeds writes everything.
  store.save();
  CustomMaterialStore nextSession;
  EXPECT_EQ(names(nextSession.definitions()), (QStringList{QStringLiteral("Kept"), QStringLiteral("InMemory")}));
}

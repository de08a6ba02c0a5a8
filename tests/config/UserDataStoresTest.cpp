// A store that meets a file it cannot use, or entries it does not fully
// understand, must never lose the user's definitions when it next saves.
#include "ConfigTestSupport.h"
#include "CustomMaterialStore.h"
#include "CustomParticleStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The base fixture supplies dataDirectory() and fileContent(); the helpers here write a store's
// file, parse it again and list the copies set aside.
class UserDataStoresTest : public IsolatedDirectoriesTest
{
protected:
  // Replaces any earlier content. The file closes when the function returns, so the bytes are on
  // disk before a store opens it. ASSERT_TRUE leaves only this helper, not the calling test.
  static void writeFile(const QString& path, const QByteArray& content)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  // A missing file, broken JSON and a root that is not an array all come back as an empty array,
  // so callers check the size before they index.
  static QJsonArray fileArray(const QString& path)
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return QJsonArray();
    return QJsonDocument::fromJson(file.readAll()).array();
  }

  // Returns bare file names, which need dataDirectory() in front before they can be opened.
  static QStringList keptFiles()
  {
    return QDir(dataDirectory()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
  }
};

CustomMaterialDefinition water()
{
  CustomMaterialDefinition definition;
  definition.name = QStringLiteral("MyWater");
  definition.kind = CustomMaterialDefinition::Molecule;
  definition.density = 1.0;
  definition.components = {{QStringLiteral("H"), 2}, {QStringLiteral("O"), 1}};
  return definition;
}

// One store's file and one change that makes it save.
struct StoreCase
{
  const char* name;
  std::function<QString()> path;
  std::function<void()> change;  // through a fresh store, as a new session would
  // Valid only after change(), which creates the store that this reads from.
  std::function<QString()> problem;
};

std::vector<StoreCase> stores()
{
  // Static, so that the captureless lambdas can reach the stores and a store stays alive between
  // change() and problem().
  static std::unique_ptr<CustomMaterialStore> materials;
  static std::unique_ptr<CustomParticleStore> particles;
  return {
    {"materials", [] { return CustomMaterialStore::filePath(); },
     [] {
       // A new store is built on each call, so it meets whatever the test has just written to the
       // file.
       materials = std::make_unique<CustomMaterialStore>();
       materials->upsert(water());
     },
     [] { return materials->problem(); }},
    {"particles", [] { return CustomParticleStore::filePath(); },
     [] {
       particles = std::make_unique<CustomParticleStore>();
       particles->addOrUpdate({QStringLiteral("p1"), QStringLiteral("Proton beam"), QStringLiteral("proton"), 1});
     },
     [] { return particles->problem(); }},
  };
}

} // namespace

TEST_F(UserDataStoresTest, AnUnreadableFileIsKeptAsideBeforeTheFirstSave)
{
  // The two inputs fail at different stages: the first does not parse at all, the second is valid
  // JSON whose root is an object instead of a list.
  const QByteArray broken = R"([{"name": "Mine", "kind": 2, "density_g_cm3": 1.5,)";  // cut short
  const QByteArray notAnArray = R"({"name": "Mine"})";
  for (const StoreCase& store : stores()) {
    for (const QByteArray& content : {broken, notAnArray}) {
      // Clears the copy kept in the previous pass, which would otherwise make the count below 2.
      QDir(dataDirectory()).removeRecursively();
      writeFile(store.path(), content);
      store.change();
      const QStringList kept = keptFiles();
      ASSERT_EQ(kept.size(), 1) << store.name << " " << content.constData();
      EXPECT_EQ(fileContent(QDir(dataDirectory()).filePath(kept[0])), content) << store.name;
      // Only the entry added by change() is there, since nothing could be read from the old
      // content.
      EXPECT_EQ(fileArray(store.path()).size(), 1) << store.name;
      // The message has to name the kept file so that the user can find it.
      EXPECT_TRUE(store.problem().contains(kept[0])) << store.name << ": " << store.problem().toStdString();
    }
  }
}

TEST_F(UserDataStoresTest, UnknownKeysAndIncompleteEntriesSurviveASave)
{
  // The first entry is complete but carries two unknown keys, one of them nested. The second has
  // no name, so it cannot become a usable material and must be carried through as it is.
  const QByteArray materials = R"([
    {"name": "Old", "kind": 2, "density_g_cm3": 2.5, "components": [{"element": "C", "value": 1}],
     "colour": "#ff0000", "note": {"by": "a newer version"}},
    {"kind": 1, "density_g_cm3": 3}
  ])";
  writeFile(CustomMaterialStore::filePath(), materials);
  const QByteArray particles = R"([
    {"id": "a", "displayName": "Alpha", "geant4Spec": "alpha", "charge": 2, "source": "lab"},
    {"id": "b", "displayName": "No specification"}
  ])";
  writeFile(CustomParticleStore::filePath(), particles);

  for (const StoreCase& store : stores())
    store.change();

  const QJsonArray savedMaterials = fileArray(CustomMaterialStore::filePath());
  // Two entries from the file plus the one added. Understood entries come first and incomplete
  // ones last, so the nameless material moves from index 1 to index 2.
  ASSERT_EQ(savedMaterials.size(), 3);
  EXPECT_EQ(savedMaterials[0].toObject().value(QStringLiteral("colour")).toString(), QStringLiteral("#ff0000"));
  EXPECT_EQ(savedMaterials[0].toObject().value(QStringLiteral("note")).toObject().value(QStringLiteral("by")),
            QStringLiteral("a newer version"));
  EXPECT_EQ(savedMaterials[1].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("MyWater"));
  EXPECT_EQ(savedMaterials[2].toObject().value(QStringLiteral("density_g_cm3")).toDouble(), 3.0);

  const QJsonArray savedParticles = fileArray(CustomParticleStore::filePath());
  ASSERT_EQ(savedParticles.size(), 3);
  EXPECT_EQ(savedParticles[0].toObject().value(QStringLiteral("source")).toString(), QStringLiteral("lab"));
  EXPECT_EQ(savedParticles[2].toObject().value(QStringLiteral("id")).toString(), QStringLiteral("b"));
  // Both files parse as lists, so neither is set aside, even with an incomplete entry inside.
  EXPECT_TRUE(keptFiles().isEmpty());
}

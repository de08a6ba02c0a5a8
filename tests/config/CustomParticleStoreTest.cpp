/*
 * Checks that custom particles survive in a JSON file and that damaged or incomplete entries are
 * dropped. Most tests go one of two ways: they write the file by hand and read it through a new
 * CustomParticleStore, or change a store and look at the file or at a second store created later.
 * Every store works on the one path from CustomParticleStore::filePath(), so what a store shows
 * depends on what was written before it was created.
 */
#include "ConfigTestSupport.h"
#include "CustomParticleStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

class CustomParticleStoreTest : public IsolatedDirectoriesTest
{
protected:
  // ASSERT_TRUE needs a void function, and on failure it returns from this helper only, so the
  // calling test goes on. The QFile closes when it goes out of scope, which puts the bytes on disk
  // before a store reads them.
  static void writeFile(const QByteArray& content)
  {
    QFile file(CustomParticleStore::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  static QStringList names(const QVector<CustomParticle>& particles)
  {
    QStringList list;
    for (const CustomParticle& particle : particles)
      list.append(particle.displayName);
    return list;
  }
};

CustomParticle particle(const QString& id, const QString& name, const QString& spec = QStringLiteral("ion 6 12 4"),
                        int charge = 4)
{
  return CustomParticle{id, name, spec, charge};
}

} // namespace

TEST_F(CustomParticleStoreTest, BadFilesGiveAnEmptyList)
{
  // In order: no content, a valid but empty array, an object where an array is needed, and text
  // that does not parse.
  const QByteArray contents[] = {"", "[]", R"({"id": "a"})", "not json"};
  for (const QByteArray& content : contents) {
    writeFile(content);
    CustomParticleStore store;
    EXPECT_TRUE(store.particles().isEmpty()) << content.constData();
  }
}

TEST_F(CustomParticleStoreTest, EntriesNeedIdNameAndSpecification)
{
  // Two array members are not objects. Entry 4 has an empty name, the next an empty id, and entry
  // 6 a number as its specification, so only the first three objects are left, in file order.
  writeFile(R"([7, "text",
                {"id": "1", "displayName": "NoCharge", "geant4Spec": "pi+"},
                {"id": "2", "displayName": "Half", "geant4Spec": "ion 2 4", "charge": 1.5},
                {"id": "3", "displayName": "Zero", "geant4Spec": "ion 2 4", "charge": 0},
                {"id": "4", "displayName": "", "geant4Spec": "ion 2 4"},
                {"id": "", "displayName": "NoId", "geant4Spec": "ion 2 4"},
                {"id": "6", "displayName": "NoSpec", "geant4Spec": 5}])");
  CustomParticleStore store;
  const QVector<CustomParticle> particles = store.particles();
  EXPECT_EQ(names(particles), (QStringList{QStringLiteral("NoCharge"), QStringLiteral("Half"), QStringLiteral("Zero")}));
  // A missing charge and the fractional 1.5 both become -1, while an explicit 0 stays 0; zero must
  // not be mistaken for "not given".
  EXPECT_EQ(particles[0].charge, -1);
  EXPECT_EQ(particles[1].charge, -1);
  EXPECT_EQ(particles[2].charge, 0);
}

TEST_F(CustomParticleStoreTest, ChangesSurviveARestart)
{
  const CustomParticle carbon = particle(QStringLiteral("c"), QStringLiteral("Carbon 4+"));
  const CustomParticle pion{QStringLiteral("p"), QStringLiteral("Pion"), QStringLiteral("pi+"), -1};
  {
    CustomParticleStore session;
    // This takes the first place in the list. Adding carbon later under the same id "c" replaces
    // the entry where it stands, so the expected order is carbon, then pion.
    session.addOrUpdate(particle(QStringLiteral("c"), QStringLiteral("old")));
    session.addOrUpdate(pion);
    session.addOrUpdate(carbon);
    session.addOrUpdate(particle(QStringLiteral("gone"), QStringLiteral("Gone")));
    session.remove(QStringLiteral("gone"));
  }
  // The first store never calls save(), so each change has to reach the file by itself.
  CustomParticleStore nextSession;
  EXPECT_EQ(nextSession.particles(), (QVector<CustomParticle>{carbon, pion}));
  nextSession.rename(QStringLiteral("p"), QStringLiteral("Pi plus"));
  CustomParticleStore third;
  EXPECT_EQ(names(third.particles()), (QStringList{QStringLiteral("Carbon 4+"), QStringLiteral("Pi plus")}));
}

TEST_F(CustomParticleStoreTest, DuplicateIdsAndWhatWrites)
{
  writeFile(R"([{"id": "d", "displayName": "One", "geant4Spec": "e+"},
                {"id": "d", "displayName": "Two", "geant4Spec": "e+"}])");
  CustomParticleStore store;
  ASSERT_EQ(store.particles().size(), 2);
  // Loading keeps both entries with id "d". Update and rename touch only the first of them,
  // whereas remove drops both.
  store.addOrUpdate(particle(QStringLiteral("d"), QStringLiteral("Updated")));
  store.rename(QStringLiteral("d"), QStringLiteral("Renamed"));
  EXPECT_EQ(names(store.particles()), (QStringList{QStringLiteral("Renamed"), QStringLiteral("Two")}));
  store.remove(QStringLiteral("d"));
  EXPECT_TRUE(store.particles().isEmpty());

  // With the file gone, a write would show as a new file; renaming an unknown id must not cause
  // one.
  QFile::remove(CustomParticleStore::filePath());
  store.rename(QStringLiteral("absent"), QStringLiteral("x"));
  EXPECT_FALSE(QFile::exists(CustomParticleStore::filePath()));
  store.remove(QStringLiteral("absent"));
  EXPECT_EQ(QJsonDocument::fromJson(fileContent(CustomParticleStore::filePath())).array(), QJsonArray());
}

TEST_F(CustomParticleStoreTest, FailedSaveKeepsTheFileAndWarns)
{
  CustomParticleStore store;
  store.addOrUpdate(particle(QStringLiteral("a"), QStringLiteral("Kept")));
  const QByteArray before = fileContent(CustomParticleStore::filePath());
  ASSERT_FALSE(before.isEmpty());
  {
    // The cap is the size of the file with one entry, so a file with two entries cannot fit. The
    // inner block ends the limit and the recorder before the later save().
    const FileSizeLimit limit(static_cast<rlim_t>(before.size()));
    const WarningRecorder recorder;
    store.addOrUpdate(particle(QStringLiteral("b"), QStringLiteral("InMemory")));
    ASSERT_EQ(WarningRecorder::warnings().size(), 1);
    EXPECT_TRUE(WarningRecorder::warnings()[0].startsWith(QStringLiteral("Custom particles not saved")));
  }
  EXPECT_EQ(fileContent(CustomParticleStore::filePath()), before);
  // The failed write does not undo the change in memory, so save() can write both entries once
  // there is room again.
  EXPECT_EQ(names(store.particles()), (QStringList{QStringLiteral("Kept"), QStringLiteral("InMemory")}));
  store.save();
  CustomParticleStore nextSession;
  EXPECT_EQ(names(nextSession.particles()), (QStringList{QStringLiteral("Kept"), QStringLiteral("InMemory")}));
}

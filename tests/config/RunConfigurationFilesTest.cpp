/*
 * Exercises saving a run configuration to a JSON file and loading it back, with the file dialog
 * replaced by a test asker and message boxes recorded. A test prepares the global runConfiguration
 * and the physics list manager, points m_answer at a file, calls save or load, then compares the
 * return value, the recorded boxes, the record and the selection. A refused load must leave record
 * and selection as they were. Both are shared by the whole process, so the fixture keeps copies
 * and puts them back after each test.
 */
#include "ConfigTestSupport.h"
#include "PhysicsListManager.h"
#include "RunConfiguration.h"
#include "RunConfigurationFiles.h"
#include "JsonFile.h"
#include "SettingsFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

class RunConfigurationFilesTest : public IsolatedDirectoriesTest
{
protected:
  void SetUp() override
  {
    // Goes first, so that the paths used below are asked for only once the base class has set up
    // its directories.
    IsolatedDirectoriesTest::SetUp();
    m_savedConfiguration = runConfiguration;
    m_savedType = PhysicsListManager::instance()->type();
    QDir().mkpath(dataDirectory());
    // Stands in for the file dialog. It notes the caption, checks the filter, checks that
    // forSaving agrees with a caption beginning with "Save", and returns m_answer as the user's
    // choice. The lambda captures this, so it must not stay installed longer than the fixture
    // lives.
    setRunConfigurationFileAsker([this](QWidget*, const QString& caption, const QString& filter, bool forSaving) {
      m_captions.append(caption);
      EXPECT_EQ(filter, QStringLiteral("JSON Files (*.json)"));
      EXPECT_EQ(forSaving, caption.startsWith(QStringLiteral("Save")));
      return m_answer;
    });
  }

  void TearDown() override
  {
    // Removed before anything else, because the installed asker points at this fixture, which is
    // destroyed soon after TearDown.
    setRunConfigurationFileAsker({});
    runConfiguration = m_savedConfiguration;
    // The selection is put back while the isolated directories are still in place, so the base
    // TearDown has to come last.
    PhysicsListManager::instance()->setType(m_savedType);
    IsolatedDirectoriesTest::TearDown();
  }

  QString path(const QString& name) const { return QDir(dataDirectory()).filePath(name); }

  void writeFile(const QString& name, const QByteArray& content)
  {
    // The QFile destructor flushes and closes, so the content is on disk when the helper returns.
    // A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  static int storedSelection()
  {
    // A missing key gives -1 and not the usual 0 of toInt(), since 0 could be mistaken for a real
    // physics list.
    return QSettings(settingsFilePath(), QSettings::IniFormat).value(physicsListSelectedKey, -1).toInt();
  }

  // The path the asker returns; an empty string counts as a cancelled dialog.
  QString m_answer;
  // Captions in the order the dialogs were asked for, which shows how often and for what the user
  // was asked.
  QStringList m_captions;
  // Collects boxes over the whole test and is not emptied between cases, so loops look at last()
  // or at how much the count has grown.
  MessageBoxRecorder m_boxes;

private:
  // Copies taken in SetUp of the global state that tests overwrite freely.
  RunConfiguration m_savedConfiguration;
  PhysicsList::Type m_savedType = PhysicsList::QGSP_BERT;
};

} // namespace

// Cancelling is not an error: both calls return false, yet no message box appears.
TEST_F(RunConfigurationFilesTest, CancelledDialogsDoNothing)
{
  m_answer.clear();
  EXPECT_FALSE(saveRunConfigurationToFile(runConfiguration, nullptr));
  EXPECT_FALSE(loadRunConfigurationFromFile(runConfiguration, nullptr));
  // Two captions in this order prove that each call asked exactly once and got as far as its
  // dialog.
  EXPECT_EQ(m_captions, (QStringList{QStringLiteral("Save Run Configuration"), QStringLiteral("Load Run Configuration")}));
  EXPECT_TRUE(m_boxes.boxes().isEmpty());
}

// The manager, not the record, decides which physics list a saved file names, and loading that
// file moves the manager back to it.
TEST_F(RunConfigurationFilesTest, SaveNamesTheSelectedPhysicsListAndLoadRestoresIt)
{
  PhysicsListManager::instance()->setType(PhysicsList::FTF_BIC);
  // Deliberately different from the manager's FTF_BIC: if save wrote the record's own member, the
  // file would say QGSP_BIC and the check below would fail.
  runConfiguration.physicsListType = PhysicsList::QGSP_BIC;
  runConfiguration.eventCount = 77;
  runConfiguration.sceneObjects = {ZTRObjectConfiguration()};
  m_answer = path(QStringLiteral("run.json"));
  ASSERT_TRUE(saveRunConfigurationToFile(runConfiguration, nullptr));
  EXPECT_TRUE(m_boxes.boxes().isEmpty());

  QFile file(m_answer);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(saved.value(QStringLiteral("physicsListType")).toString(), QStringLiteral("FTF_BIC"));
  EXPECT_EQ(saved.value(QStringLiteral("detectorMaterialType")).toString(), QStringLiteral("Lead"));

  // Remembered before the reset, because a new scene object would draw its own uuid; only the file
  // can bring this one back.
  const QString uuid = runConfiguration.sceneObjects[0].uuid;
  runConfiguration = RunConfiguration();
  // Moves the selection away from the saved list, so finding FTF_BIC afterwards can only be the
  // work of the load.
  PhysicsListManager::instance()->setType(PhysicsList::LBE);
  ASSERT_TRUE(loadRunConfigurationFromFile(runConfiguration, nullptr));
  EXPECT_EQ(runConfiguration.eventCount, 77);
  ASSERT_EQ(runConfiguration.sceneObjects.size(), 1);
  EXPECT_EQ(runConfiguration.sceneObjects[0].uuid, uuid);
  EXPECT_EQ(PhysicsListManager::instance()->type(), PhysicsList::FTF_BIC);
  // The restored list must also reach the settings file, not just the manager in memory.
  EXPECT_EQ(storedSelection(), PhysicsList::FTF_BIC);
}

// Loading merges into the current record: a member the file does not name keeps its value, here
// gunEnergy at 3.25, and is not set back to its default.
TEST_F(RunConfigurationFilesTest, PartialFileChangesOnlyItsMembersAndRestoresTheSelection)
{
  PhysicsListManager::instance()->setType(PhysicsList::NuBeam);
  // Set equal to the manager's selection, so that the comparison of the whole record is not upset
  // by a difference between the two.
  runConfiguration.physicsListType = PhysicsList::NuBeam;
  runConfiguration.gunEnergy = 3.25;
  writeFile(QStringLiteral("partial.json"), R"({"eventCount": 5000})");
  m_answer = path(QStringLiteral("partial.json"));
  const RunConfiguration before = runConfiguration;

  ASSERT_TRUE(loadRunConfigurationFromFile(runConfiguration, nullptr));
  EXPECT_EQ(runConfiguration.eventCount, 5000);
  // Undoes the one expected change. After that the JSON forms must match completely, which covers
  // all other members in a single comparison.
  runConfiguration.eventCount = before.eventCount;
  EXPECT_EQ(runConfiguration.toJson(), before.toJson());
  EXPECT_EQ(storedSelection(), PhysicsList::NuBeam);
}

// Covers three ways to fail: the parent folder is missing, the target is a directory, and the
// write itself breaks off. Each one returns false and shows one box.
TEST_F(RunConfigurationFilesTest, SaveFailuresAreReported)
{
  struct Case
  {
    QString target;
    QString message;
  };
  // Makes a directory whose name looks like a JSON file, so opening it for writing has to fail.
  QDir().mkpath(path(QStringLiteral("a-directory.json")));
  const Case cases[] = {
    {path(QStringLiteral("missing/run.json")), QStringLiteral("Failed to open file for writing.")},
    {path(QStringLiteral("a-directory.json")), QStringLiteral("Failed to open file for writing.")},
  };
  for (const Case& c : cases) {
    m_answer = c.target;
    EXPECT_FALSE(saveRunConfigurationToFile(runConfiguration, nullptr)) << c.target.toStdString();
    ASSERT_FALSE(m_boxes.boxes().isEmpty());
    EXPECT_EQ(m_boxes.boxes().last().title, QStringLiteral("Error"));
    EXPECT_EQ(m_boxes.boxes().last().message, c.message);
  }
  // One box for each of the two cases; a failure reported twice would show up here.
  EXPECT_EQ(m_boxes.boxes().size(), 2);

  // A write that fails half-way is reported and leaves the old file whole.
  writeFile(QStringLiteral("old.json"), "{\"eventCount\": 3}");
  m_answer = path(QStringLiteral("old.json"));
  {
    // The text of a record with 46 members is far longer than 100 bytes, so opening works and the
    // writing fails. The inner block ends the limit before the results are looked at.
    const FileSizeLimit limit(100);
    EXPECT_FALSE(saveRunConfigurationToFile(runConfiguration, nullptr));
  }
  ASSERT_EQ(m_boxes.boxes().size(), 3);
  EXPECT_EQ(m_boxes.boxes().last().title, QStringLiteral("Error"));
  EXPECT_EQ(m_boxes.boxes().last().message, QStringLiteral("Failed to write file.\n") + FileSizeLimit::reason());
  // The old file has to survive, so the new text may not be written straight over it: truncating
  // the target first would already have lost the content.
  EXPECT_EQ(fileContent(m_answer), QByteArray("{\"eventCount\": 3}"));
}

// Each file here is turned down as a whole, before any member reaches the record. The messages
// tell apart a file that cannot be opened, one that is not a JSON object, and one that is too
// large.
TEST_F(RunConfigurationFilesTest, UnreadableOrNonObjectFilesChangeNothing)
{
  struct Case
  {
    QString name;  // in the test's folder unless absolute
    QByteArray content;  // null: the file is not made
    QString message;
  };
  // Files made huge are refused before they are read: a device that never
  // ends, a file beyond the size cap (sparse, so it costs no disk) and more
  // scene objects than a scene may hold.
  QFile huge(path(QStringLiteral("huge.json")));
  // One byte over the cap is the smallest size that must be refused, so a check that is off by one
  // is caught.
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(maxJsonFileBytes + 1));
  huge.close();
  // The list starts with one object and the loop adds maxSceneObjects more: with a maximum of 1000
  // that makes 1001, one too many. The valid eventCount in front must not be applied either.
  QByteArray manyObjects = "{\"eventCount\": 7, \"sceneObjects\": [{}";
  for (int i = 0; i < RunConfiguration::maxSceneObjects; ++i)
    manyObjects += ", {}";
  manyObjects += "]}";
  const Case cases[] = {
    {QStringLiteral("absent.json"), QByteArray(), QStringLiteral("Failed to open file for reading.")},
    {QStringLiteral("array.json"), "[1, 2]", QStringLiteral("Invalid JSON format.")},
    {QStringLiteral("broken.json"), "{\"eventCount\": ", QStringLiteral("Invalid JSON format.")},
    {QStringLiteral("empty.json"), " ", QStringLiteral("Invalid JSON format.")},
    {QStringLiteral("scalar.json"), "42", QStringLiteral("Invalid JSON format.")},
    {QStringLiteral("/dev/zero"), QByteArray(), QStringLiteral("The file is not a regular file; nothing was loaded.")},
    {QStringLiteral("huge.json"), QByteArray(),
     QStringLiteral("The file holds %1 bytes, more than the %2 bytes a file of this kind may hold; nothing was loaded.")
       .arg(maxJsonFileBytes + 1)
       .arg(maxJsonFileBytes)},
    {QStringLiteral("crowded.json"), manyObjects,
     QStringLiteral("The file holds 1001 scene objects, more than the 1000 a scene may hold; nothing was loaded.")},
  };
  PhysicsListManager::instance()->setType(PhysicsList::QBBC);
  const QJsonObject before = runConfiguration.toJson();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // A null array differs from an empty one. It keeps absent.json from being created, huge.json
    // from being overwritten and the device from being written to.
    if (!c.content.isNull())
      writeFile(c.name, c.content);
    m_answer = QDir::isAbsolutePath(c.name) ? c.name : path(c.name);
    EXPECT_FALSE(loadRunConfigurationFromFile(runConfiguration, nullptr));
    ASSERT_FALSE(m_boxes.boxes().isEmpty());
    EXPECT_EQ(m_boxes.boxes().last().title, QStringLiteral("Error"));
    EXPECT_EQ(m_boxes.boxes().last().message, c.message);
  }
  // Checked once after the loop, so a change made by any of the cases is still seen here.
  EXPECT_EQ(runConfiguration.toJson(), before);
  EXPECT_EQ(PhysicsListManager::instance()->type(), PhysicsList::QBBC);
}

// Goes through values that are out of range, of zero length, or enumeration names that are no real
// choice, and expects the message to name the member at fault, with its index for scene objects.
TEST_F(RunConfigurationFilesTest, InvalidValuesAreRefusedNamingTheFirstBadMember)
{
  struct Case
  {
    // The text of the file to load, followed by the path of the member the message has to name.
    const char* json;
    const char* member;
    const char* allowed = "";  // how the allowed values begin
  };
  // The case with three bad members expects particleType, which comes last both in the text and in
  // alphabetical order, so neither of these decides which one is "first". For beamDirection,
  // 1e-170 is not zero, but its square of 1e-340 underflows to zero, which leaves a vector without
  // a usable length.
  const Case cases[] = {
    {R"({"gridSize": [0, 1, 1]})", "gridSize"},
    {R"({"gridSize": [1.5, 1, 1]})", "gridSize"},
    {R"({"gridSize": [2, 2, -3]})", "gridSize"},
    {R"({"voxelSize": [1, 0, 1]})", "voxelSize"},
    {R"({"detectorSize": [1, 1, -5]})", "detectorSize"},
    {R"({"worldSize": [0, 0, 0]})", "worldSize"},
    {R"({"beamDirection": [0, 0, 0]})", "beamDirection"},
    {R"({"eventCount": -1})", "eventCount"},
    {R"({"particleType": "LastElement"})", "particleType"},
    {R"({"beamShapeType": "LastElement"})", "beamShapeType"},
    {R"({"detectorShape": "LastElement"})", "detectorShape"},
    {R"({"detectorMaterialType": "LastElement"})", "detectorMaterialType"},
    {R"({"physicsListType": "LastElement"})", "physicsListType"},
    {R"({"sceneObjects": [{}, {"shape": "LastElement"}]})", "sceneObjects[1].shape"},
    {R"({"sceneObjects": [{"materialType": "LastElement"}]})", "sceneObjects[0].materialType"},
    {R"({"eventCount": -4, "gridSize": [0, 0, 0], "particleType": "LastElement"})", "particleType"},
    // Values that load as numbers but that no run can hold.
    {R"({"magneticFieldStrength": 1e20, "enableMagneticField": true})", "magneticFieldStrength"},
    {R"({"worldSize": [1e-320, 1, 1]})", "worldSize"},
    {R"({"worldSize": [1e308, 1, 1]})", "worldSize"},
    {R"({"detectorSize": [1e300, 1, 1]})", "detectorSize"},
    {R"({"voxelSize": [1e-300, 1, 1]})", "voxelSize"},
    {R"({"gridSize": [1000, 1000, 1000]})", "gridSize"},
    {R"({"emitterPosition": [0, 0, 1e12]})", "emitterPosition"},
    {R"({"beamDirection": [1e-170, 0, 0]})", "beamDirection"},
    {R"({"gunEnergy": 1e9, "unitScale": "MeV"})", "gunEnergy"},
    {R"({"gunEnergy": -1})", "gunEnergy"},
    {R"({"particleCount": 1000000000})", "particleCount"},
    {R"({"productionCuts": -0.1})", "productionCuts"},
    {R"({"beamConeAngle": 270})", "beamConeAngle"},
    {R"({"detectorMaterialType": "UserDefined",
         "customMaterialDefinitionJson": "{\"name\":\"H\",\"kind\":2,\"density_g_cm3\":1e15}"})",
     "customMaterialDefinitionJson"},
    {R"({"sceneObjects": [{"size": [10, 10, 1e-9]}]})", "sceneObjects[0].size"},
    {R"({"sceneObjects": [{"position": [0, -1e9, 0]}]})", "sceneObjects[0].position"},
    // Values of the wrong kind are refused too, never skipped.
  };
  PhysicsListManager::instance()->setType(PhysicsList::QBBC);
  // The record and the manager agree from the start, so the comparison with before sees nothing
  // but changes made by a load.
  runConfiguration.physicsListType = PhysicsList::QBBC;
  const QJsonObject before = runConfiguration.toJson();
  int file = 0;
  for (const Case& c : cases) {
    // A new name for each case, so no case can read what an earlier one left behind.
    const QString name = QStringLiteral("bad%1.json").arg(file++);
    writeFile(name, c.json);
    m_answer = path(name);
    const int boxesBefore = m_boxes.boxes().size();
    EXPECT_FALSE(loadRunConfigurationFromFile(runConfiguration, nullptr)) << c.json;
    // Exactly one more box: a file with several bad members is still reported once.
    ASSERT_EQ(m_boxes.boxes().size(), boxesBefore + 1) << c.json;
    EXPECT_EQ(m_boxes.boxes().last().title, QStringLiteral("Error"));
    const QString message = m_boxes.boxes().last().message;
    // Only the beginning and the end of the message are fixed here. The list of allowed values
    // between them may change its wording without breaking cases that leave allowed empty.
    EXPECT_TRUE(message.startsWith(QStringLiteral("The file holds an invalid value for %1 (allowed: %2")
                                     .arg(QString::fromLatin1(c.member), QString::fromUtf8(c.allowed))))
      << c.json << " gave: " << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("); nothing was loaded."))) << message.toStdString();
    // Compared inside the loop, so that a file that was partly applied is named in the failure.
    EXPECT_EQ(runConfiguration.toJson(), before) << c.json;
  }
  EXPECT_EQ(PhysicsListManager::instance()->type(), PhysicsList::QBBC);
  // One case carries a bad physicsListType; neither the manager nor the stored setting may follow
  // it.
  EXPECT_EQ(storedSelection(), PhysicsList::QBBC);
}

// The counterpart of the refusals above: a check that is too strict fails here. The direction [0,
// -1e-9, 0] is tiny, but its squared length of 1e-18 is still above zero, so it counts as a
// direction.
TEST_F(RunConfigurationFilesTest, BoundaryValuesAreAccepted)
{
  // The smallest and largest values the setup forms take load from a file.
  writeFile(QStringLiteral("edge.json"),
            R"({"gridSize": [500, 1, 1], "eventCount": 1, "beamDirection": [0, -1e-9, 0],
                "worldSize": [0.0001, 0.0001, 0.0001], "detectorSize": [0.0001, 1000000, 1],
                "voxelSize": [0.0001, 0.0001, 0.0001], "particleCount": 1, "productionCuts": 1e-6,
                "beamConeAngle": 89.9, "beamConeRadius": 0.0001, "gunEnergy": 1e-6, "unitScale": "keV"})");
  m_answer = path(QStringLiteral("edge.json"));
  EXPECT_TRUE(loadRunConfigurationFromFile(runConfiguration, nullptr));
  EXPECT_EQ(runConfiguration.eventCount, 1);
  EXPECT_EQ(runConfiguration.unitScale, UnitScale::keV);
  // Exact comparison works because the JSON text and the C++ literals are parsed to the same
  // doubles.
  EXPECT_EQ(runConfiguration.detectorSize, G4ThreeVector(0.0001, 1000000, 1));
  EXPECT_TRUE(m_boxes.boxes().isEmpty());
}

// Loads a complete record, with all members present, where the tests above mostly use files with
// only a few.
TEST_F(RunConfigurationFilesTest, AFileWhoseMembersAreAllOfTheirKindLoads)
{
  RunConfiguration good;
  good.detectorShape = ZTRShape::Torus;
  good.detectorSize = G4ThreeVector(30, 30, 30);
  good.eventCount = 250;
  good.physicsListType = PhysicsList::QBBC;
  good.sceneObjects = {ZTRObjectConfiguration()};
  // Written from toJson() directly and not through the save function, so the physics list in the
  // file is the record's QBBC whatever the manager has selected.
  writeFile(QStringLiteral("good.json"), QJsonDocument(good.toJson()).toJson());
  m_answer = path(QStringLiteral("good.json"));
  const int boxesBefore = m_boxes.boxes().size();
  EXPECT_TRUE(loadRunConfigurationFromFile(runConfiguration, nullptr));
  EXPECT_EQ(m_boxes.boxes().size(), boxesBefore);
  EXPECT_EQ(runConfiguration.detectorShape, ZTRShape::Torus);
  EXPECT_EQ(runConfiguration.eventCount, 250);
}

// An unknown material gets its own message, which gives the material and the member that named it.
// This differs from "LastElement" above, which is reported as an invalid value.
TEST_F(RunConfigurationFilesTest, UnknownMaterialsAreRefusedNamingTheMaterial)
{
  struct Case
  {
    const char* json;
    const char* shown;  // the material and the member, as the warning gives them
  };
  // The member blamed depends on the type. A type that is no known name is itself reported, while
  // with UserDefined the name member is looked up. An empty name is shown as "(no name)" so that
  // the message stays readable.
  const Case refused[] = {
    {R"({"detectorMaterialType": "Unobtainium"})", "\"Unobtainium\" (detectorMaterialType)"},
    {R"({"detectorMaterialType": "UserDefined", "detectorMaterialName": "Unobtainium"})",
     "\"Unobtainium\" (detectorMaterialName)"},
    {R"({"sceneObjects": [{}, {"materialType": "Kryptonite"}]})", "\"Kryptonite\" (sceneObjects[1].materialType)"},
    {R"({"sceneObjects": [{"materialType": "UserDefined", "materialName": ""}]})",
     "\"(no name)\" (sceneObjects[0].materialName)"},
  };
  const QJsonObject before = runConfiguration.toJson();
  // Shared by both loops: the refused files take material0 to material3, and the accepted ones go
  // on from material4.
  int file = 0;
  for (const Case& c : refused) {
    const QString name = QStringLiteral("material%1.json").arg(file++);
    writeFile(name, c.json);
    m_answer = path(name);
    const int boxesBefore = m_boxes.boxes().size();
    EXPECT_FALSE(loadRunConfigurationFromFile(runConfiguration, nullptr)) << c.json;
    ASSERT_EQ(m_boxes.boxes().size(), boxesBefore + 1) << c.json;
    const QString message = m_boxes.boxes().last().message;
    EXPECT_TRUE(message.startsWith(QStringLiteral("The file names a material that is not known here, %1; nothing was loaded.")
                                     .arg(QString::fromUtf8(c.shown))))
      << c.json << " gave: " << message.toStdString();
    EXPECT_EQ(runConfiguration.toJson(), before) << c.json;
  }

  // A material the file carries the definition of, or that the kernel's
  // database knows by name, loads.
  const char* accepted[] = {
    R"({"detectorMaterialType": "UserDefined", "detectorMaterialName": "Heavy water test",
        "customMaterialDefinitionJson": "{\"name\":\"Heavy water test\",\"kind\":0,\"baseMaterialName\":\"G4_WATER\",\"density_g_cm3\":1.1}"})",
    R"({"detectorMaterialType": "UserDefined", "detectorMaterialName": "G4_Pb"})",
    R"({"detectorMaterialType": "Lead", "sceneObjects": [{"materialType": "SodiumIodide"}]})",
  };
  for (const char* json : accepted) {
    const QString name = QStringLiteral("material%1.json").arg(file++);
    writeFile(name, json);
    m_answer = path(name);
    EXPECT_TRUE(loadRunConfigurationFromFile(runConfiguration, nullptr)) << json;
  }
  // The files before the last one set UserDefined, so Lead shows that the last file was really
  // applied.
  EXPECT_EQ(runConfiguration.detectorMaterialType, Material::Lead);
}

/*
 * Entry points that feed arbitrary bytes to the run configuration, the user's material and
 * particle stores, and the Geant4 command interpreter, and abort when a promise about the outcome
 * is broken. The first two need only a Qt application; the command entry needs a small kernel with
 * a box target, a particle gun and electromagnetic physics. Both are set up on first use and kept
 * for the life of the process, so kernel state changed by one input is still there for the next.
 * Input that is merely refused is a normal result and returns 0.
 */
#include "FuzzEntries.h"

#include "CustomMaterialStore.h"
#include "CustomParticleStore.h"
#include "MaterialLibrary.h"
#include "RunConfiguration.h"
#include "RunConfigurationValidation.h"

#include "G4Box.hh"
#include "G4EmStandardPhysics.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4PVPlacement.hh"
#include "G4ParticleGun.hh"
#include "G4RunManager.hh"
#include "G4StateManager.hh"
#include "G4SystemOfUnits.hh"
#include "G4UIcommand.hh"
#include "G4UIcommandTree.hh"
#include "G4UImanager.hh"
#include "G4UIsession.hh"
#include "G4VModularPhysicsList.hh"
#include "G4VUserActionInitialization.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4VUserPrimaryGeneratorAction.hh"
#include "G4ios.hh"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

// Aborts, so that a broken promise ends the process as a crash the fuzzer can record. Unlike
// assert, it also works in builds that define NDEBUG.
void require(bool promise, const char* what)
{
  if (!promise) {
    G4cerr << "fuzz: broken promise: " << what << G4endl;
    std::abort();
  }
}

// The size is passed along, so zero bytes inside the input are kept instead of ending the array.
QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

// Test mode moves the standard paths away from the user's own data. It is set only when the
// application is made here; an application that already exists must have it on, because
// fuzzUserDataStores deletes the data folder.
void ensureApplication()
{
  if (QCoreApplication::instance() != nullptr)
    return;
  QStandardPaths::setTestModeEnabled(true);
  // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "sorvik-fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

// Silences the kernel's output, which the fuzzer would drown in.
class Silent : public G4UIsession
{
public:
  G4int ReceiveG4cout(const G4String&) override { return 0; }
  G4int ReceiveG4cerr(const G4String&) override { return 0; }
};

// A water cube inside an air world. G4Box takes half lengths, so the world is 2 m and the target
// 20 cm wide.
class Box : public G4VUserDetectorConstruction
{
public:
  G4VPhysicalVolume* Construct() override
  {
    G4NistManager* nist = G4NistManager::Instance();
    auto* world = new G4LogicalVolume(new G4Box("World", 1 * m, 1 * m, 1 * m),
                                      nist->FindOrBuildMaterial("G4_AIR"), "World");
    auto* target = new G4LogicalVolume(new G4Box("Target", 10 * cm, 10 * cm, 10 * cm),
                                       nist->FindOrBuildMaterial("G4_WATER"), "Target");
    auto* placed = new G4PVPlacement(nullptr, G4ThreeVector(), world, "World", nullptr, false, 0);
    // The pointer is not kept, as the placement registers itself with its mother volume.
    new G4PVPlacement(nullptr, G4ThreeVector(), target, "Target", world, false, 0);
    return placed;
  }
};

// The gun also brings its own /gun/ commands into the command tree.
class Gun : public G4VUserPrimaryGeneratorAction
{
public:
  void GeneratePrimaries(G4Event* event) override { gun.GeneratePrimaryVertex(event); }
  G4ParticleGun gun;
};

class Actions : public G4VUserActionInitialization
{
public:
  void Build() const override { SetUserAction(new Gun); }
};

class EmOnly : public G4VModularPhysicsList
{
public:
  EmOnly() { RegisterPhysics(new G4EmStandardPhysics(0)); }
};

// Builds the kernel once and leaves it idle, the state fuzzCommandLines expects after each
// command. The run manager is never deleted.
void ensureKernel()
{
  static bool ready = false;
  if (ready)
    return;
  ready = true;
  // Static, because the UI manager keeps the pointer, and installed before the run manager so that
  // its startup output is silenced too.
  static Silent silent;
  G4UImanager::GetUIpointer()->SetCoutDestination(&silent);
  auto* manager = new G4RunManager;
  // The order matters: Geant4 requires the physics list to exist before the primary generator is
  // created, which happens when the actions are set.
  manager->SetUserInitialization(new Box);
  manager->SetUserInitialization(new EmOnly);
  manager->SetUserInitialization(new Actions);
  manager->Initialize();
}

// Commands that reach outside the process or cannot end by themselves: a
// fuzzer must not start programs, write files where it likes, or ask for a
// billion events.
bool isRefused(const std::string& line)
{
  static const char* const refused[] = {"/control/shell", "/control/loop",
                                        "/control/foreach", "/control/saveHistory", "/control/macroPath",
                                        "/run/beamOn", "/random/save", "/random/reset", "/random/setDirectory",
                                        "/control/getEnv"};
  // Drops leading blanks, so an indented command is still matched. A line of blanks only becomes
  // empty and is not refused.
  std::string trimmed = line.substr(line.find_first_not_of(" \t") == std::string::npos
                                      ? line.size()
                                      : line.find_first_not_of(" \t"));
  for (const char* prefix : refused) {
    // Searching backwards from position 0 can match only at the start, so longer names are covered
    // too: /random/save also refuses /random/saveThisRun.
    if (trimmed.rfind(prefix, 0) == 0)
      return true;
  }
  // A macro file may hold any command; only what is not a regular file (a
  // device, a FIFO, a folder), which must fail at once, is let through.
  const std::string execute = "/control/execute";
  if (trimmed.rfind(execute, 0) == 0) {
    std::string argument = trimmed.substr(execute.size());
    argument.erase(0, argument.find_first_not_of(' '));
    // Lines with Windows endings keep their \r after getline, which would otherwise become part of
    // the file name.
    argument.erase(argument.find_last_not_of(" \r") + 1);
    std::error_code error;
    // With an error code the check does not throw, and a path that does not exist counts as no
    // regular file.
    return argument.empty() || std::filesystem::is_regular_file(argument, error);
  }
  return false;
}

} // namespace

int fuzzRunConfiguration(const std::uint8_t* data, std::size_t size)
{
  ensureApplication();
  // Bytes that are not valid JSON give a null document, which is not an object and ends the run
  // here.
  const QJsonDocument document = QJsonDocument::fromJson(bytes(data, size));
  if (!document.isObject())
    return 0;
  RunConfiguration configuration;
  configuration.fromJson(document.object());
  const ConfigurationProblem problem = firstConfigurationProblem(configuration);
  if (!problem.isNull()) {
    require(!problem.allowed.isEmpty(), "a refused value names what is allowed");
    return 0;
  }
  // What loads must save and load again unchanged.
  RunConfiguration again;
  // Starts from a default configuration, so a value that toJson writes but fromJson does not read
  // back shows as a difference.
  again.fromJson(configuration.toJson());
  require(again.toJson() == configuration.toJson(), "a loaded configuration survives a save");
  return 0;
}

int fuzzUserDataStores(const std::uint8_t* data, std::size_t size)
{
  ensureApplication();
  const QByteArray content = bytes(data, size);
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  for (const QString& path : {CustomMaterialStore::filePath(), CustomParticleStore::filePath()}) {
    // A fresh folder for each store, so that a copy set aside earlier cannot satisfy the check
    // below.
    QDir(directory).removeRecursively();
    QDir().mkpath(directory);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
      return 0;
    file.write(content);
    file.close();

    if (path == CustomMaterialStore::filePath()) {
      CustomMaterialStore store;
      for (const CustomMaterialDefinition& definition : store.definitions())
        MaterialLibrary::instance().createFromDefinition(definition);
      CustomMaterialDefinition added;
      added.name = QStringLiteral("FuzzAdded");
      added.kind = CustomMaterialDefinition::DensityOverride;
      added.baseMaterialName = QStringLiteral("G4_WATER");
      // Changing the store makes it write its file, which the checks below read back.
      store.upsert(added);
    } else {
      CustomParticleStore store;
      store.particles();
      store.addOrUpdate({QStringLiteral("fuzz"), QStringLiteral("Fuzz"), QStringLiteral("e-"), -1});
    }
    // Nothing the user had is lost: a readable file's entries are all in the
    // new file, an unreadable one is kept aside whole.
    const QJsonDocument before = QJsonDocument::fromJson(content);
    QFile after(path);
    require(after.open(QIODevice::ReadOnly), "the store wrote its file");
    const QJsonArray written = QJsonDocument::fromJson(after.readAll()).array();
    if (before.isArray()) {
      // Only objects count as entries: for [1, {}, {}] the new file needs at least two. The entry
      // added above is not counted on top.
      int objects = 0;
      for (const QJsonValue& entry : before.array())
        objects += entry.isObject() ? 1 : 0;
      require(written.size() >= objects, "every entry of a readable file is saved again");
    } else if (!content.trimmed().isEmpty()) {
      bool kept = false;
      for (const QString& name : QDir(directory).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files)) {
        QFile aside(QDir(directory).filePath(name));
        kept = kept || (aside.open(QIODevice::ReadOnly) && aside.readAll() == content);
      }
      require(kept, "an unreadable file is kept aside whole");
    }
  }
  return 0;
}

int fuzzCommandLines(const std::uint8_t* data, std::size_t size)
{
  ensureKernel();
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  int count = 0;
  // At most 64 lines are taken from one input, and refused lines count towards that.
  while (std::getline(lines, line) && count++ < 64) {
    if (isRefused(line))
      continue;
    // The result is ignored, since a command may well be rejected; what counts is the state it
    // leaves.
    G4UImanager::GetUIpointer()->ApplyCommand(line);
    require(G4StateManager::GetStateManager()->GetCurrentState() == G4State_Idle,
            "the kernel is idle after every command");
  }
  return 0;
}

namespace {
// Adds the commands of this directory first, then descends into each subdirectory, all into the
// one list.
void collectPaths(G4UIcommandTree* tree, std::vector<std::string>& paths)
{
  // The tree counts its entries from 1.
  for (G4int i = 1; i <= tree->GetCommandEntry(); ++i)
    paths.push_back(tree->GetCommand(i)->GetCommandPath());
  for (G4int i = 1; i <= tree->GetTreeEntry(); ++i)
    collectPaths(tree->GetTree(i), paths);
}
} // namespace

// Lists the whole tree, including commands that isRefused would turn away.
std::vector<std::string> kernelCommandPaths()
{
  ensureKernel();
  std::vector<std::string> paths;
  collectPaths(G4UImanager::GetUIpointer()->GetTree(), paths);
  return paths;
}

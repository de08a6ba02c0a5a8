#include "RunAction.h"

#include "ConfigurationNames.h"
#include "DoseMap.h"
#include "PrimaryGeneratorAction.h"
#include "RunRecord.h"
#include "RunView.h"
#include "VoxelGrid.h"

#include "G4Element.hh"
#include "G4GenericAnalysisManager.hh"
#include "G4LogicalVolume.hh"
#include "G4LogicalVolumeStore.hh"
#include "G4Material.hh"
#include "G4Navigator.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleGun.hh"
#include "G4RunManager.hh"
#include "G4Run.hh"
#include "G4SystemOfUnits.hh"
#include "G4TransportationManager.hh"
#include "G4UImanager.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VSolid.hh"

#include "G4VViewer.hh"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <sstream>

namespace {

std::string runIdentifier(const G4Run* run)
{
  return std::to_string(run->GetRunID());
}

// A run's start and end lines go to the standard output and, while a session
// shows the kernel's output in the terminal, there too: a run typed in the
// terminal answers in the terminal.
void reportRunLine(const std::string& line)
{
  std::cout << line << std::endl;
  if (G4UImanager::GetUIpointer()->GetSession() != nullptr)
    G4cout << line << G4endl;
}

const char* stateText(G4State state)
{
  switch (state) {
  case kStateSolid:
    return "State: Solid, ";
  case kStateLiquid:
    return "State: Liquid, ";
  case kStateGas:
    return "State: Gas, ";
  default:
    return "State: Unknown, ";
  }
}

// A volume may have been built without material or solid by code other than
// the detector construction; the report still lists it.
std::string materialName(const G4LogicalVolume* volume)
{
  return volume->GetMaterial() != nullptr ? std::string(volume->GetMaterial()->GetName()) : std::string("none");
}

double cubicCentimetres(const G4LogicalVolume* volume)
{
  return volume->GetSolid() != nullptr ? volume->GetSolid()->GetCubicVolume() / 1000.0 : 0.0;
}

const G4ParticleGun* runGun()
{
  const G4RunManager* manager = G4RunManager::GetRunManager();
  const auto* generator =
    manager != nullptr ? dynamic_cast<const PrimaryGeneratorAction*>(manager->GetUserPrimaryGeneratorAction()) : nullptr;
  return generator != nullptr ? generator->particleGun() : nullptr;
}

// Whether the gun's particle is the one the name tells it: "ion Z A [Q]" or a
// particle name.
bool gunFires(const G4ParticleDefinition& particle, const QString& name)
{
  const QStringList words = name.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.size() >= 3 && words.first() == QLatin1String("ion"))
    return particle.GetAtomicNumber() == words.at(1).toInt() && particle.GetAtomicMass() == words.at(2).toInt();
  return words.size() == 1 && QString::fromStdString(particle.GetParticleName()) == words.first();
}

QString configuredG4Name(Particle::Type type, const RunConfiguration& configuration)
{
  return type == Particle::UserDefined ? configuration.particleSpecialType
                                       : QString::fromStdString(particleG4Name(type));
}

// The gun's particle by the name the forms give it: the configured one when
// the gun fires it, else the selectable particle it is, else the kernel's name.
QString gunParticleName(const G4ParticleDefinition& particle, const RunConfiguration& configuration)
{
  if (gunFires(particle, configuredG4Name(configuration.particleType, configuration)))
    return QString::fromStdString(particleDisplayName(configuration.particleType));
  for (Particle::Type type : allParticleTypes()) {
    if (type != Particle::UserDefined && gunFires(particle, configuredG4Name(type, configuration)))
      return QString::fromUtf8(fixedParticleDisplayName(type));
  }
  return QString::fromStdString(particle.GetParticleName());
}

// What the run is made with: its geometry's configuration, the beam as the
// generator reads it during the run, and the gun as it stands.
void recordRunSetting(RunRecord& record, const G4Run& run)
{
  RunConfiguration used = geometryConfiguration.value_or(runConfiguration);
  const RunConfiguration& now = runConfiguration;
  used.gunEnergy = now.gunEnergy;
  used.unitScale = now.unitScale;
  used.particleType = now.particleType;
  used.particleSpecialType = now.particleSpecialType;
  used.particleSpecialCharge = now.particleSpecialCharge;
  used.particleCount = now.particleCount;
  used.emitterPosition = now.emitterPosition;
  used.beamDirection = now.beamDirection;
  used.beamShapeType = now.beamShapeType;
  used.beamBoxSize = now.beamBoxSize;
  used.beamConeRadius = now.beamConeRadius;
  used.beamConeAngle = now.beamConeAngle;
  used.physicsListType = now.physicsListType;
  used.productionCuts = now.productionCuts;
  used.eventCount = run.GetNumberOfEventToBeProcessed();
  record.particleName = QString::fromStdString(particleDisplayName(now.particleType));
  if (const G4ParticleGun* gun = runGun()) {
    const double perUnit = unitScaleToMeV(used.unitScale);
    if (perUnit > 0.0)
      used.gunEnergy = gun->GetParticleEnergy() / perUnit;
    if (const G4ParticleDefinition* particle = gun->GetParticleDefinition())
      record.particleName = gunParticleName(*particle, now);
  }
  record.configuration = used;
  record.detectorExtent = geometryDetectorExtent;
  record.detectorDensity = geometryDetectorDensity;
}

} // namespace

RunAction::RunAction(RunView* view)
  : m_view(view)
{
}

void RunAction::BeginOfRunAction(const G4Run* run)
{
  if (m_view != nullptr)
    m_view->openViewer();
  G4GenericAnalysisManager::Instance()->Reset();
  const std::string now = formatTimestamp();
  const std::string id = runIdentifier(run);
  // However the run was started, its results replace the last run's: the
  // page clears them before the runs it starts, a run typed in the terminal
  // or a macro comes here without that.
  runRecords.clear();
  doseMap.clear();
  reportRunLine("Run " + id + " started at: " + now);

  RunRecord& record = findOrCreateRunRecord(id);
  record.startTime = now;
  record.geometryReport = geometryReport();
  record.materialReports = materialReport();
  record.voxels = geometryVoxels;
  record.doseGrid = geometryDoseGrid;
  recordRunSetting(record, *run);
}

void RunAction::EndOfRunAction(const G4Run* run)
{
  const std::string now = formatTimestamp();
  const std::string id = runIdentifier(run);
  reportRunLine("Run " + id + " ended at: " + now);

  RunRecord& record = findOrCreateRunRecord(id);
  record.endTime = now;
  record.eventsDone = run->GetNumberOfEvent();
  record.stopped = run->GetNumberOfEvent() < run->GetNumberOfEventToBeProcessed();
  G4VViewer* viewer = m_view != nullptr ? m_view->currentViewer() : nullptr;
  if (viewer != nullptr) {
    viewer->ClearView();
    viewer->DrawView();
    // No frame here: the view draws one with the results it is handed below,
    // before the event loop turns, so this one would never reach the screen
    // and a frame of a run's window costs as much as the hits themselves.
  }
  if (record.doseGrid)
    doseMap.setGrid(*record.doseGrid);
  for (const VoxelRecord& voxel : qAsConst(record.voxels))
    doseMap.add(voxel.centre, doseFromEnergy(voxel.density, voxel.edep));
  if (m_view != nullptr)
    m_view->loadRunResults(record.events);
}

std::string RunAction::formatTimestamp()
{
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const long long milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  const long offset = local.tm_gmtoff;
  char text[64];
  std::snprintf(text, sizeof text, "%s.%03lld%c%02ld%02ld", date, milliseconds, offset < 0 ? '-' : '+',
                std::labs(offset) / 3600, (std::labs(offset) % 3600) / 60);
  return text;
}

std::string RunAction::geometryReport()
{
  const G4VPhysicalVolume* world =
    G4TransportationManager::GetTransportationManager()->GetNavigatorForTracking()->GetWorldVolume();
  if (world == nullptr)
    return "No world volume found.";
  std::ostringstream report;
  const G4LogicalVolume* worldLogical = world->GetLogicalVolume();
  report << "World Volume: " << world->GetName() << ", Material: " << materialName(worldLogical)
         << ", Size: " << cubicCentimetres(worldLogical) << " cm³\n";
  report << "Geometry Details:\n";
  for (const G4LogicalVolume* volume : *G4LogicalVolumeStore::GetInstance()) {
    report << "- Volume: " << volume->GetName() << ", Material: " << materialName(volume)
           << ", Copy Number: " << volume->GetInstanceID() << ", Size: " << cubicCentimetres(volume) << " cm³\n";
  }
  return report.str();
}

std::map<std::string, std::string> RunAction::materialReport()
{
  std::map<std::string, std::string> reports;
  for (const G4Material* material : *G4Material::GetMaterialTable()) {
    std::ostringstream text;
    text << "Density: " << material->GetDensity() / (g / cm3) << " g/cm³, ";
    text << "Radiation Length: " << material->GetRadlen() << " mm, ";
    text << "Nuclear Int. Length: " << material->GetNuclearInterLength() << " mm, ";
    text << stateText(material->GetState());
    text << "Temperature: " << material->GetTemperature() << " K, ";
    text << "Pressure: " << material->GetPressure() / atmosphere << " atm, ";
    text << "Composition: ";
    const G4ElementVector& elements = *material->GetElementVector();
    const double* fractions = material->GetFractionVector();
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (i > 0)
        text << ", ";
      text << elements[i]->GetName();
      if (elements.size() > 1)
        text << " (" << fractions[i] * 100.0 << "%)";
    }
    reports[material->GetName()] = text.str();
  }
  return reports;
}

#include "SensitiveDetector.h"

#include "EventLoopYield.h"
#include "RunRecord.h"
#include "VoxelGrid.h"

#include "G4AffineTransform.hh"
#include "G4Event.hh"
#include "G4HCofThisEvent.hh"
#include "G4LogicalVolume.hh"
#include "G4Material.hh"
#include "G4NavigationHistory.hh"
#include "G4OpticalPhoton.hh"
#include "G4RunManager.hh"
#include "G4SDManager.hh"
#include "G4Step.hh"
#include "G4SystemOfUnits.hh"
#include "G4Track.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VProcess.hh"
#include "G4VSolid.hh"
#include "G4VTouchable.hh"


#include <algorithm>
#include <cmath>

namespace {

// Angle in degrees between the direction of a track entering the pre-step
// volume and that volume's surface normal at the entry point: 0 head-on,
// towards 90 grazing.
double incidenceAngle(const G4StepPoint* pre)
{
  const G4VTouchable* touchable = pre->GetTouchable();
  const G4AffineTransform& toLocal = touchable->GetHistory()->GetTopTransform();
  const G4ThreeVector local = toLocal.TransformPoint(pre->GetPosition());
  const G4VSolid* solid = touchable->GetVolume()->GetLogicalVolume()->GetSolid();
  const G4ThreeVector normal = toLocal.InverseTransformAxis(solid->SurfaceNormal(local));
  const double c = std::min(1.0, std::abs(normal.dot(pre->GetMomentumDirection())));
  return std::acos(c) * 180.0 / M_PI;
}

} // namespace

SensitiveDetector::SensitiveDetector(const G4String& name)
  : G4VSensitiveDetector(name)
{
  collectionName.push_back("HitsCollection");
}

void SensitiveDetector::Initialize(G4HCofThisEvent* hce)
{
  m_collection = new HitsCollection(SensitiveDetectorName, collectionName[0]);
  m_collectionID = G4SDManager::GetSDMpointer()->GetCollectionID(SensitiveDetectorName + "/" + collectionName[0]);
  if (m_collectionID < 0) {
    // Nobody else owns it: an unregistered detector keeps no hits.
    delete m_collection;
    m_collection = nullptr;
    return;
  }
  hce->AddHitsCollection(m_collectionID, m_collection);
  m_runKey = currentRunKey();
}

G4bool SensitiveDetector::ProcessHits(G4Step* step, G4TouchableHistory*)
{
  const double edep = step->GetTotalEnergyDeposit();
  const G4Track* track = step->GetTrack();
  if (edep == 0.0 && track->GetDefinition() != G4OpticalPhoton::OpticalPhotonDefinition())
    return false;
  if (m_collection == nullptr)
    return false;

  RunRecord& record = findOrCreateRunRecord(m_runKey);
  const G4StepPoint* pre = step->GetPreStepPoint();
  const G4StepPoint* post = step->GetPostStepPoint();
  const G4VTouchable* touchable = pre->GetTouchable();
  const bool hasVolume = touchable != nullptr && touchable->GetVolume() != nullptr;
  // The touchable's copy number, not the shared volume's: a parameterised
  // volume has been moved on to whatever copy navigation visited last.
  const int copyNumber = hasVolume ? touchable->GetCopyNumber() : -1;
  if (hasVolume && copyNumber >= 0 && copyNumber < record.voxels.size()) {
    VoxelRecord& voxel = record.voxels[copyNumber];
    if (!voxel.insideDetector)
      return false;
    ++voxel.hitCount;
    voxel.edep += edep;
  }

  // Qualified: inside the detector, Hit names the base class's member function.
  auto* hit = new ::Hit;
  hit->setCopyNumber(copyNumber);
  if (hasVolume && step->IsFirstStepInVolume() && pre->GetStepStatus() == fGeomBoundary)
    hit->setIncidentAngle(incidenceAngle(pre));
  if (const G4VProcess* process = post->GetProcessDefinedStep())
    hit->setProcess(process->GetProcessType(), process->GetProcessSubType());
  if (const G4VProcess* creator = track->GetCreatorProcess())
    hit->setCreator(creator->GetProcessType(), creator->GetProcessSubType());
  hit->setPosition(post->GetPosition());
  hit->setEdep(edep);
  if (edep > record.maxEdep)
    record.maxEdep = edep;
  if (record.minEdep == 0.0 || edep < record.minEdep)
    record.minEdep = edep;
  // The deposit was made in the material the step crossed, which is the
  // pre-step point's: a step leaving the detector ends in the world.
  const G4Material* material = pre->GetMaterial();
  hit->setDensity(material != nullptr ? material->GetDensity() : 1.0 * g / cm3);
  const G4Event* event = G4RunManager::GetRunManager()->GetCurrentEvent();
  hit->setEventID(event != nullptr ? event->GetEventID() : 0);
  hit->setParentID(track->GetParentID());
  hit->setTrackID(track->GetTrackID());
  hit->setPdgEncoding(track->GetDefinition()->GetPDGEncoding());
  m_collection->insert(hit);
  return true;
}

void SensitiveDetector::EndOfEvent(G4HCofThisEvent* hce)
{
  if (m_collectionID < 0 || hce == nullptr || hce->GetHC(m_collectionID) == nullptr)
    return;
  auto* hits = static_cast<HitsCollection*>(hce->GetHC(m_collectionID));
  const std::size_t count = hits->entries();
  for (std::size_t i = 0; i < count; ++i) {
    ::Hit* hit = (*hits)[i];
    if (!(hit->edep > 0.0))
      continue;
    hit->setDose(doseFromEnergy(hit->density, hit->edep));
    // Lets the window repaint during long runs; input waits until the run ends.
    if (i % 100 == 0)
      yieldToEventLoop();
  }
}

/*
 * Turns a finished kernel event into plain records that outlive it. EndOfEventAction first lets
 * the event loop turn, then finds the hits collection, and only then opens the run's record and
 * copies hits through eventHit and trajectories through trajectoryRecord. The EventData is
 * complete before it is appended, so no half-built event enters the list here.
 */
#include "EventAction.h"

#include "EventLoopYield.h"
#include "RunRecord.h"
#include "SensitiveDetector.h"

#include "G4Event.hh"
#include "G4HCofThisEvent.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleTable.hh"
#include "G4SDManager.hh"
#include "G4Trajectory.hh"
#include "G4TrajectoryContainer.hh"
#include "G4VTrajectoryPoint.hh"

#include <cmath>
#include <utility>

namespace {

// Units pass through unchanged: position in mm, energy in MeV, dose in Gy, density in the kernel's
// internal unit.
EventHit eventHit(const Hit& hit)
{
  EventHit copy;
  copy.eventID = hit.eventID;
  copy.trackID = hit.trackID;
  copy.parentID = hit.parentID;
  copy.pdgEncoding = hit.pdgEncoding;
  copy.x = hit.position.x();
  copy.y = hit.position.y();
  copy.z = hit.position.z();
  copy.energyDeposited = hit.edep;
  copy.density = hit.density;
  copy.color = hit.color;
  copy.doseContribution = hit.dose;
  copy.incidentAngle = hit.incidentAngle;
  copy.volumeID = hit.copyNumber;
  copy.processType = hit.processType;
  copy.processSubType = hit.processSubType;
  copy.creatorType = hit.creatorType;
  copy.creatorSubType = hit.creatorSubType;
  return copy;
}

// Every trajectory here is a G4Trajectory, which keeps its starting energy;
// any other kind has it worked out from its momentum and the particle's mass.
double initialKineticEnergy(const G4VTrajectory& trajectory)
{
  if (const auto* full = dynamic_cast<const G4Trajectory*>(&trajectory))
    return full->GetInitialKineticEnergy();
  const G4ParticleDefinition* particle = G4ParticleTable::GetParticleTable()->FindParticle(trajectory.GetPDGEncoding());
  const double mass = particle != nullptr ? particle->GetPDGMass() : 0.0;
  const double momentum = trajectory.GetInitialMomentum().mag();
  // Total energy less rest mass: momentum 3 and mass 4 give 5 - 4 = 1. For a particle missing from
  // the table the mass is 0, and the result is the momentum itself.
  return std::sqrt(momentum * momentum + mass * mass) - mass;
}

TrajectoryRecord trajectoryRecord(const G4VTrajectory& trajectory, int eventID)
{
  TrajectoryRecord record;
  record.eventID = eventID;
  record.trackID = trajectory.GetTrackID();
  record.parentID = trajectory.GetParentID();
  record.pdgEncoding = trajectory.GetPDGEncoding();
  // The cast truncates towards zero, so a fractional charge loses its fraction.
  record.charge = static_cast<int>(trajectory.GetCharge());
  const int points = trajectory.GetPointEntries();
  record.points.reserve(points);
  for (int i = 0; i < points; ++i)
    record.points.append(trajectory.GetPoint(i)->GetPosition());
  record.initialKineticEnergy = initialKineticEnergy(trajectory);
  return record;
}

} // namespace

void EventAction::EndOfEventAction(const G4Event* event)
{
  // Every event, hits or not, lets the window show the run's progress and
  // take a press of Stop.
  yieldToEventLoop();
  // The identifier is negative when the kernel knows no such collection, so it is checked before
  // it serves as an index.
  const int id = G4SDManager::GetSDMpointer()->GetCollectionID("DetectorSD/HitsCollection");
  if (id < 0)
    return;
  const G4HCofThisEvent* hce = event->GetHCofThisEvent();
  if (hce == nullptr || hce->GetHC(id) == nullptr)
    return;

  // Looked up after the early returns, so an event without the collection creates no record here.
  RunRecord& record = findOrCreateRunRecord(currentRunKey());
  EventData data;
  data.eventID = event->GetEventID();
  // The cast is unchecked and relies on the collection of that name being a HitsCollection.
  const auto* hits = static_cast<const HitsCollection*>(hce->GetHC(id));
  data.hits.reserve(static_cast<int>(hits->entries()));
  for (std::size_t i = 0; i < hits->entries(); ++i)
    data.hits.append(eventHit(*(*hits)[i]));
  if (const G4TrajectoryContainer* trajectories = event->GetTrajectoryContainer()) {
    data.trajectories.reserve(static_cast<int>(trajectories->entries()));
    for (std::size_t i = 0; i < trajectories->entries(); ++i) {
      if (const G4VTrajectory* trajectory = (*trajectories)[i])
        data.trajectories.append(trajectoryRecord(*trajectory, data.eventID));
    }
  }
  record.events.append(std::move(data));
}

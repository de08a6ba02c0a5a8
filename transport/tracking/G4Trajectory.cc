/*
 * Records a track's path: construction stores the particle's identity and the start position, each
 * appended step adds its end position, and a merge moves another trajectory's points onto the end.
 * Trajectories and points live in two pools, reached through the classes' own operator new and
 * delete.
 */
#include "G4Trajectory.hh"

#include <ostream>

#include "G4Allocator.hh"
#include "G4ParticleDefinition.hh"
#include "G4Step.hh"
#include "G4Track.hh"

namespace
{
G4Allocator<G4Trajectory>& trajectoryPool()
{
  static G4Allocator<G4Trajectory> pool;
  return pool;
}

G4Allocator<G4TrajectoryPoint>& pointPool()
{
  static G4Allocator<G4TrajectoryPoint> pool(4096);
  return pool;
}
}  // namespace

// The size is ignored and one G4TrajectoryPoint slot is returned, so a derived class that adds
// data needs its own pair of operators.
void* G4TrajectoryPoint::operator new(std::size_t) { return pointPool().MallocSingle(); }
void G4TrajectoryPoint::operator delete(void* point)
{
  pointPool().FreeSingle(static_cast<G4TrajectoryPoint*>(point));
}

void* G4Trajectory::operator new(std::size_t) { return trajectoryPool().MallocSingle(); }
void G4Trajectory::operator delete(void* trajectory)
{
  trajectoryPool().FreeSingle(static_cast<G4Trajectory*>(trajectory));
}

G4Trajectory::G4Trajectory(const G4Track* track)
{
  const G4ParticleDefinition* particle = track->GetParticleDefinition();
  fTrackID = track->GetTrackID();
  fParentID = track->GetParentID();
  fPDGEncoding = particle->GetPDGEncoding();
  fCharge = particle->GetPDGCharge();
  fParticleName = particle->GetParticleName();
  fInitialKineticEnergy = track->GetKineticEnergy();
  fInitialMomentum = track->GetMomentum();
  fPoints.push_back(new G4TrajectoryPoint(track->GetPosition()));
}

G4Trajectory::~G4Trajectory()
{
  for (G4TrajectoryPoint* p : fPoints) delete p;
}

void G4Trajectory::AppendStep(const G4Step* step)
{
  fPoints.push_back(new G4TrajectoryPoint(step->GetPostStepPoint()->GetPosition()));
}

// With 4 points here and 3 in the second, the result has 6; the second object itself is not
// deleted.
void G4Trajectory::MergeTrajectory(G4VTrajectory* secondTrajectory)
{
  auto* second = dynamic_cast<G4Trajectory*>(secondTrajectory);
  if (second == nullptr || second->fPoints.empty()) return;
  // The second trajectory's first point repeats this one's last.
  fPoints.insert(fPoints.end(), second->fPoints.begin() + 1, second->fPoints.end());
  delete second->fPoints.front();
  // The moved points now belong here; clearing the list keeps the second's destructor from
  // deleting them again.
  second->fPoints.clear();
}

void G4VTrajectory::ShowTrajectory(std::ostream& os) const
{
  os << "Trajectory of track " << GetTrackID() << " (" << GetParticleName() << ", parent "
     << GetParentID() << "), " << GetPointEntries() << " points\n";
}

/*
 * Collects the trajectories that the event manager hands over after tracking, and deletes them
 * with itself. The container is filled through push_back, and insert does the same.
 */
#ifndef G4TrajectoryContainer_hh
#define G4TrajectoryContainer_hh

#include <vector>

#include "G4VTrajectory.hh"

using TrajectoryVector = std::vector<G4VTrajectory*>;

// The trajectories of one event, owned.
class G4TrajectoryContainer
{
public:
  G4TrajectoryContainer() = default;
  // A pointer must not be added twice, or it would be deleted twice.
  ~G4TrajectoryContainer()
  {
    for (G4VTrajectory* t : fTrajectories) delete t;
  }
  G4TrajectoryContainer(const G4TrajectoryContainer&) = delete;
  G4TrajectoryContainer& operator=(const G4TrajectoryContainer&) = delete;

  std::size_t entries() const { return fTrajectories.size(); }
  std::size_t size() const { return fTrajectories.size(); }
  G4bool push_back(G4VTrajectory* t)
  {
    fTrajectories.push_back(t);
    return true;
  }
  G4bool insert(G4VTrajectory* t) { return push_back(t); }
  // The index is not checked; keep it below size().
  G4VTrajectory* operator[](std::size_t i) const { return fTrajectories[i]; }
  // Gives write access even through a const container; a pointer removed this way is no longer
  // deleted here.
  TrajectoryVector* GetVector() const { return const_cast<TrajectoryVector*>(&fTrajectories); }

private:
  TrajectoryVector fTrajectories;
};

#endif

/*
 * Carries one event from the making of its primaries to the end of its processing. A primary
 * generator adds vertices, then the event manager reads them to make tracks, attaches the hits
 * collections and the trajectory container, and may mark the event aborted. The class supplies its
 * own operator new and delete, so a plain new expression draws from the pool.
 */
#ifndef G4Event_hh
#define G4Event_hh

#include <vector>

#include "G4Allocator.hh"
#include "G4Types.hh"

class G4HCofThisEvent;
class G4PrimaryVertex;
class G4TrajectoryContainer;

// One event: its primary vertices, and after processing its hits
// collections and trajectories. Owns all of them.
class G4Event
{
public:
  explicit G4Event(G4int eventID = 0) : fEventID(eventID) {}
  ~G4Event();
  G4Event(const G4Event&) = delete;
  G4Event& operator=(const G4Event&) = delete;

  // A run makes and drops one an event: they come from a pool.
  inline void* operator new(std::size_t);
  inline void operator delete(void* event);

  G4int GetEventID() const { return fEventID; }
  void SetEventID(G4int id) { fEventID = id; }

  void AddPrimaryVertex(G4PrimaryVertex* vertex);
  G4int GetNumberOfPrimaryVertex() const { return static_cast<G4int>(fVertices.size()); }
  G4PrimaryVertex* GetPrimaryVertex(G4int i = 0) const;

  G4HCofThisEvent* GetHCofThisEvent() const { return fHC; }
  void SetHCofThisEvent(G4HCofThisEvent* hc);
  G4TrajectoryContainer* GetTrajectoryContainer() const { return fTrajectories; }
  void SetTrajectoryContainer(G4TrajectoryContainer* container);

  // Nothing in this class lowers the flag again, so an aborted event stays aborted.
  void SetEventAborted() { fAborted = true; }
  G4bool IsAborted() const { return fAborted; }
  void Print() const;

private:
  G4int fEventID;
  std::vector<G4PrimaryVertex*> fVertices;
  G4HCofThisEvent* fHC = nullptr;
  G4TrajectoryContainer* fTrajectories = nullptr;
  G4bool fAborted = false;
};

G4Allocator<G4Event>& G4EventAllocator();

// The size is ignored because a pool slot is sized for G4Event itself; a larger derived class
// would need operators of its own.
inline void* G4Event::operator new(std::size_t) { return G4EventAllocator().MallocSingle(); }

inline void G4Event::operator delete(void* event)
{
  G4EventAllocator().FreeSingle(static_cast<G4Event*>(event));
}

#endif

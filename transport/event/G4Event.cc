/*
 * Manages what an event owns: its primary vertices, hits table and trajectories, all deleted with
 * it.
 */
#include "G4Event.hh"

#include "G4HCofThisEvent.hh"
#include "G4PrimaryVertex.hh"
#include "G4TrajectoryContainer.hh"
#include "G4ios.hh"

G4Allocator<G4Event>& G4EventAllocator()
{
  // Never destroyed: an event may be freed during static destruction.
  static auto* allocator = new G4Allocator<G4Event>(16);
  return *allocator;
}

G4Event::~G4Event()
{
  for (G4PrimaryVertex* v : fVertices) delete v;
  delete fHC;
  delete fTrajectories;
}

void G4Event::AddPrimaryVertex(G4PrimaryVertex* vertex)
{
  // Nulls are dropped, so a null from GetPrimaryVertex means an index out of range.
  if (vertex != nullptr) fVertices.push_back(vertex);
}

G4PrimaryVertex* G4Event::GetPrimaryVertex(G4int i) const
{
  if (i < 0 || i >= GetNumberOfPrimaryVertex()) return nullptr;
  return fVertices[static_cast<std::size_t>(i)];
}

void G4Event::SetHCofThisEvent(G4HCofThisEvent* hc)
{
  // Setting the same table again must not delete it, or fHC would point to freed memory.
  if (hc == fHC) return;
  delete fHC;
  fHC = hc;
}

void G4Event::SetTrajectoryContainer(G4TrajectoryContainer* container)
{
  if (container == fTrajectories) return;
  delete fTrajectories;
  fTrajectories = container;
}

void G4Event::Print() const { G4cout << "G4Event " << fEventID << G4endl; }

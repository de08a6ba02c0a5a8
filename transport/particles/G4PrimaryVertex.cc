/*
 * Keeps two linked lists hanging from a vertex: the particles that start there and the vertices
 * that follow it. Each list has a cached tail, so appending starts near the end instead of at the
 * head. Memory for vertices comes from one shared allocator through the class's own new and
 * delete, and destroying the head vertex takes the lists with it.
 */
#include "G4PrimaryVertex.hh"

#include "G4PrimaryParticle.hh"
#include "G4SystemOfUnits.hh"

G4Allocator<G4PrimaryVertex>& G4PrimaryVertexAllocator()
{
  // Never deleted, so a vertex destroyed during static destruction can still hand its memory back.
  static auto* allocator = new G4Allocator<G4PrimaryVertex>;
  return *allocator;
}

G4PrimaryVertex::G4PrimaryVertex() = default;

G4PrimaryVertex::G4PrimaryVertex(G4double x0, G4double y0, G4double z0, G4double t0)
  : X0(x0), Y0(y0), Z0(z0), T0(t0)
{}

G4PrimaryVertex::G4PrimaryVertex(const G4ThreeVector& xyz0, G4double t0)
  : X0(xyz0.x()), Y0(xyz0.y()), Z0(xyz0.z()), T0(t0)
{}

G4PrimaryVertex::~G4PrimaryVertex()
{
  delete theParticle;
  // Iterative, so that many vertices cannot exhaust the stack.
  G4PrimaryVertex* next = nextVertex;
  nextVertex = nullptr;
  while (next != nullptr) {
    G4PrimaryVertex* after = next->nextVertex;
    // Cut the link before the delete; otherwise the destructor of next would free the rest of the
    // chain, and after would dangle.
    next->nextVertex = nullptr;
    delete next;
    next = after;
  }
}

G4PrimaryVertex::G4PrimaryVertex(const G4PrimaryVertex& right)
  : X0(right.X0), Y0(right.Y0), Z0(right.Z0), T0(right.T0), Weight0(right.Weight0)
{}

G4PrimaryVertex& G4PrimaryVertex::operator=(const G4PrimaryVertex& right)
{
  // Particles and chained vertices of the target stay as they are.
  if (this != &right) {
    X0 = right.X0;
    Y0 = right.Y0;
    Z0 = right.Z0;
    T0 = right.T0;
    Weight0 = right.Weight0;
  }
  return *this;
}

void G4PrimaryVertex::SetPrimary(G4PrimaryParticle* pp)
{
  if (pp == nullptr) return;
  if (theParticle == nullptr)
    theParticle = pp;
  else
    theTail->SetNext(pp);
  // The particle may bring a chain of its own.
  theTail = pp;
  // Counts pp itself, then one per follower: a particle with two more behind it raises an empty
  // vertex from 0 to 3.
  ++numberOfParticle;
  while (theTail->GetNext() != nullptr) {
    theTail = theTail->GetNext();
    ++numberOfParticle;
  }
}

G4PrimaryParticle* G4PrimaryVertex::GetPrimary(G4int i) const
{
  if (i < 0 || i >= numberOfParticle) return nullptr;
  G4PrimaryParticle* particle = theParticle;
  for (G4int j = 0; j < i && particle != nullptr; ++j) particle = particle->GetNext();
  return particle;
}

void G4PrimaryVertex::SetNext(G4PrimaryVertex* nv)
{
  if (nv == nullptr || nv == this) return;
  if (nextVertex == nullptr) {
    nextVertex = nv;
  }
  else {
    // The cached tail may have gained successors since it was stored, so walk on to the real end.
    G4PrimaryVertex* tail = tailVertex != nullptr ? tailVertex : nextVertex;
    while (tail->nextVertex != nullptr) tail = tail->nextVertex;
    tail->nextVertex = nv;
  }
  tailVertex = nv;
}

void G4PrimaryVertex::Print() const
{
  G4cout << "Vertex  ( " << X0 / mm << "[mm], " << Y0 / mm << "[mm], " << Z0 / mm << "[mm], "
         << T0 / ns << "[ns] )"
         << " Weight " << Weight0 << G4endl;
  if (theParticle != nullptr)
    theParticle->Print();
  else
    G4cout << "  No particle" << G4endl;
}

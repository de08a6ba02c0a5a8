#ifndef G4PrimaryVertex_hh
#define G4PrimaryVertex_hh

#include "G4Allocator.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

class G4PrimaryParticle;

// A point in space and time where the generator starts primary particles.
// It owns its particles and the vertices chained after it.
class G4PrimaryVertex
{
public:
  G4PrimaryVertex();
  G4PrimaryVertex(G4double x0, G4double y0, G4double z0, G4double t0);
  G4PrimaryVertex(const G4ThreeVector& xyz0, G4double t0);
  ~G4PrimaryVertex();

  // A copy has the same position, time and weight but no particles.
  G4PrimaryVertex(const G4PrimaryVertex& right);
  G4PrimaryVertex& operator=(const G4PrimaryVertex& right);
  G4bool operator==(const G4PrimaryVertex& right) const { return this == &right; }
  G4bool operator!=(const G4PrimaryVertex& right) const { return this != &right; }

  inline void* operator new(std::size_t);
  inline void operator delete(void* aPrimaryVertex);

  G4ThreeVector GetPosition() const { return G4ThreeVector(X0, Y0, Z0); }
  void SetPosition(G4double x0, G4double y0, G4double z0)
  {
    X0 = x0;
    Y0 = y0;
    Z0 = z0;
  }
  G4double GetX0() const { return X0; }
  G4double GetY0() const { return Y0; }
  G4double GetZ0() const { return Z0; }
  G4double GetT0() const { return T0; }
  void SetT0(G4double t0) { T0 = t0; }

  // Appends the particle (and any particles chained after it) and takes
  // ownership.
  void SetPrimary(G4PrimaryParticle* pp);
  G4int GetNumberOfParticle() const { return numberOfParticle; }
  // The i-th particle, 0-based; nullptr outside 0..GetNumberOfParticle()-1.
  G4PrimaryParticle* GetPrimary(G4int i = 0) const;

  // Takes ownership of the vertex chained after this one.
  void SetNext(G4PrimaryVertex* nv);
  G4PrimaryVertex* GetNext() const { return nextVertex; }
  // Releases the chain without deleting it.
  void ClearNext()
  {
    nextVertex = nullptr;
    tailVertex = nullptr;
  }

  G4double GetWeight() const { return Weight0; }
  void SetWeight(G4double w) { Weight0 = w; }

  void Print() const;

private:
  G4double X0 = 0.0;
  G4double Y0 = 0.0;
  G4double Z0 = 0.0;
  G4double T0 = 0.0;
  G4PrimaryParticle* theParticle = nullptr;
  G4PrimaryParticle* theTail = nullptr;
  G4PrimaryVertex* nextVertex = nullptr;
  G4PrimaryVertex* tailVertex = nullptr;
  G4int numberOfParticle = 0;
  G4double Weight0 = 1.0;
};

G4Allocator<G4PrimaryVertex>& G4PrimaryVertexAllocator();

inline void* G4PrimaryVertex::operator new(std::size_t)
{
  return G4PrimaryVertexAllocator().MallocSingle();
}

inline void G4PrimaryVertex::operator delete(void* aPrimaryVertex)
{
  G4PrimaryVertexAllocator().FreeSingle(static_cast<G4PrimaryVertex*>(aPrimaryVertex));
}

#endif

#ifndef G4PrimaryParticle_hh
#define G4PrimaryParticle_hh

#include "G4Allocator.hh"
#include "G4ThreeVector.hh"
#include "globals.hh"

class G4ParticleDefinition;

// A particle as the generator hands it to the event: a definition (or a PDG
// code the particle table may not know), mass, charge, kinetic energy,
// direction and polarisation. Particles of one vertex are chained by
// GetNext; a particle owns the particles after it and its daughters.
class G4PrimaryParticle
{
public:
  G4PrimaryParticle();
  explicit G4PrimaryParticle(G4int Pcode);
  G4PrimaryParticle(G4int Pcode, G4double px, G4double py, G4double pz);
  G4PrimaryParticle(G4int Pcode, G4double px, G4double py, G4double pz, G4double E);
  explicit G4PrimaryParticle(const G4ParticleDefinition* Gcode);
  G4PrimaryParticle(const G4ParticleDefinition* Gcode, G4double px, G4double py, G4double pz);
  G4PrimaryParticle(const G4ParticleDefinition* Gcode, G4double px, G4double py, G4double pz,
                    G4double E);
  ~G4PrimaryParticle();

  // A copy takes the particle's own values, not its chain or daughters.
  G4PrimaryParticle(const G4PrimaryParticle& right);
  G4PrimaryParticle& operator=(const G4PrimaryParticle& right);
  G4bool operator==(const G4PrimaryParticle& right) const { return this == &right; }
  G4bool operator!=(const G4PrimaryParticle& right) const { return this != &right; }

  inline void* operator new(std::size_t);
  inline void operator delete(void* aPrimaryParticle);

  // Looks the code up; an unknown code leaves no definition and keeps the
  // mass and charge as they were.
  void SetPDGcode(G4int Pcode);
  G4int GetPDGcode() const { return PDGcode; }
  // Takes the definition's code, mass and charge.
  void SetParticleDefinition(const G4ParticleDefinition* pdef);
  void SetG4code(const G4ParticleDefinition* pdef) { SetParticleDefinition(pdef); }
  const G4ParticleDefinition* GetParticleDefinition() const { return G4code; }
  const G4ParticleDefinition* GetG4code() const { return G4code; }

  G4double GetMass() const { return mass; }
  void SetMass(G4double m) { mass = m > 0.0 ? m : 0.0; }
  G4double GetCharge() const { return charge; }
  void SetCharge(G4double chg) { charge = chg; }

  G4double GetKineticEnergy() const { return kinE; }
  // A negative kinetic energy is taken as zero.
  void SetKineticEnergy(G4double eKin) { kinE = eKin > 0.0 ? eKin : 0.0; }
  G4double GetTotalEnergy() const { return kinE + mass; }
  // Keeps the mass; an energy below it leaves the particle at rest.
  void SetTotalEnergy(G4double eTot) { SetKineticEnergy(eTot - mass); }

  const G4ThreeVector& GetMomentumDirection() const { return direction; }
  // Made a unit vector; a zero vector leaves the direction as it was.
  void SetMomentumDirection(const G4ThreeVector& p);
  G4ThreeVector GetMomentum() const { return direction * GetTotalMomentum(); }
  G4double GetTotalMomentum() const;
  // Sets direction and kinetic energy at the current mass.
  void SetMomentum(G4double px, G4double py, G4double pz);
  // Sets direction, and mass and kinetic energy from the four-momentum.
  void Set4Momentum(G4double px, G4double py, G4double pz, G4double E);
  G4double GetPx() const { return GetMomentum().x(); }
  G4double GetPy() const { return GetMomentum().y(); }
  G4double GetPz() const { return GetMomentum().z(); }

  const G4ThreeVector& GetPolarization() const { return polarization; }
  void SetPolarization(const G4ThreeVector& pol) { polarization = pol; }
  void SetPolarization(G4double px, G4double py, G4double pz) { polarization.set(px, py, pz); }
  G4double GetPolX() const { return polarization.x(); }
  G4double GetPolY() const { return polarization.y(); }
  G4double GetPolZ() const { return polarization.z(); }

  // Takes ownership of the particle that follows this one in its vertex.
  void SetNext(G4PrimaryParticle* np);
  G4PrimaryParticle* GetNext() const { return nextParticle; }
  // Takes ownership of the first daughter (pre-assigned decay products).
  void SetDaughter(G4PrimaryParticle* np);
  G4PrimaryParticle* GetDaughter() const { return daughterParticle; }
  // Releases the chain without deleting it.
  void ClearNext() { nextParticle = nullptr; }

  G4int GetTrackID() const { return trackID; }
  void SetTrackID(G4int id) { trackID = id; }
  G4double GetWeight() const { return Weight0; }
  void SetWeight(G4double w) { Weight0 = w; }
  G4double GetProperTime() const { return properTime; }
  void SetProperTime(G4double t) { properTime = t; }

  // This particle and the ones after it, with their daughters.
  void Print() const;

private:
  void PrintOne() const;
  void CopyValues(const G4PrimaryParticle& right);

  G4int PDGcode = 0;
  const G4ParticleDefinition* G4code = nullptr;
  G4ThreeVector direction{0.0, 0.0, 1.0};
  G4double kinE = 0.0;
  G4double mass = 0.0;
  G4double charge = 0.0;
  G4ThreeVector polarization;
  G4PrimaryParticle* nextParticle = nullptr;
  G4PrimaryParticle* daughterParticle = nullptr;
  G4int trackID = -1;
  G4double Weight0 = 1.0;
  G4double properTime = -1.0;
};

G4Allocator<G4PrimaryParticle>& G4PrimaryParticleAllocator();

inline void* G4PrimaryParticle::operator new(std::size_t)
{
  return G4PrimaryParticleAllocator().MallocSingle();
}

inline void G4PrimaryParticle::operator delete(void* aPrimaryParticle)
{
  G4PrimaryParticleAllocator().FreeSingle(static_cast<G4PrimaryParticle*>(aPrimaryParticle));
}

#endif

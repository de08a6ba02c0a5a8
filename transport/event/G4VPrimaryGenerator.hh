/*
 * Common base of primary generators: it stores the start position and time, and leaves building
 * the vertex to the derived class. Both default to zero time and the origin unless set.
 */
#ifndef G4VPrimaryGenerator_hh
#define G4VPrimaryGenerator_hh

#include "G4ThreeVector.hh"
#include "G4Types.hh"

class G4Event;

class G4VPrimaryGenerator
{
public:
  G4VPrimaryGenerator() = default;
  virtual ~G4VPrimaryGenerator() = default;

  virtual void GeneratePrimaryVertex(G4Event* event) = 0;

  const G4ThreeVector& GetParticlePosition() const { return particle_position; }
  void SetParticlePosition(const G4ThreeVector& position) { particle_position = position; }
  G4double GetParticleTime() const { return particle_time; }
  void SetParticleTime(G4double time) { particle_time = time; }

protected:
  G4ThreeVector particle_position;
  G4double particle_time = 0.;
};

#endif

/*
 * Describes one pluggable part of a physics list: derived classes make their particles in
 * ConstructParticle and attach processes to them in ConstructProcess. The type is a plain integer,
 * so G4BuilderType values convert to it and other numbers fit too.
 */
#ifndef G4VPhysicsConstructor_hh
#define G4VPhysicsConstructor_hh

#include "G4ParticleTable.hh"
#include "G4String.hh"
#include "G4Types.hh"

enum G4BuilderType
{
  bUnknown = 0,
  bTransportation,
  bElectromagnetic,
  bEmExtra,
  bDecay,
  bHadronElastic,
  bHadronInelastic,
  bStopping,
  bIons
};

// One block of a modular physics list (electromagnetic, decay, ...).
class G4VPhysicsConstructor
{
public:
  explicit G4VPhysicsConstructor(const G4String& name = "", G4int physicsType = 0);
  virtual ~G4VPhysicsConstructor() = default;

  virtual void ConstructParticle() = 0;
  virtual void ConstructProcess() = 0;

  const G4String& GetPhysicsName() const { return namePhysics; }
  void SetPhysicsName(const G4String& name) { namePhysics = name; }
  G4int GetPhysicsType() const { return typePhysics; }
  void SetPhysicsType(G4int type) { typePhysics = type; }
  void SetVerboseLevel(G4int level) { verboseLevel = level; }
  G4int GetVerboseLevel() const { return verboseLevel; }

protected:
  // The iterator belongs to the particle table, so reset() it before a walk.
  G4ParticleTable::G4PTblDicIterator* GetParticleIterator() const;

  G4int verboseLevel = 0;
  G4String namePhysics;
  // The default of 0 equals bUnknown.
  G4int typePhysics;
};

#endif

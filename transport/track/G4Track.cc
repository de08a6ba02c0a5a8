/*
 * Implements the less frequent parts of a track: creating the pool, recording the vertex, the
 * speed of massless particles, and finding volume and material through the touchables.
 */
#include "G4Track.hh"

#include <cmath>

#include "G4LogicalVolume.hh"
#include "G4Material.hh"
#include "G4MaterialPropertiesTable.hh"
#include "G4OpticalPhoton.hh"
#include "G4PhysicalConstants.hh"
#include "G4Step.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VTouchable.hh"

G4Allocator<G4Track>* G4Track::sPool = nullptr;

G4Allocator<G4Track>& G4Track::NewPool()
{
  // Tested again here, so a direct call cannot replace a pool that already holds tracks.
  if (sPool == nullptr) sPool = new G4Allocator<G4Track>(1024);
  return *sPool;
}

G4Track::G4Track(G4DynamicParticle* particle, G4double globalTime, const G4ThreeVector& position)
  : fParticle(particle), fPosition(position), fGlobalTime(globalTime)
{
  // Without a particle there is no direction or energy to record, and the vertex fields keep their
  // defaults.
  if (fParticle != nullptr) {
    fVertexPosition = position;
    fVertexDirection = fParticle->GetMomentumDirection();
    fVertexKineticEnergy = fParticle->GetKineticEnergy();
  }
}

// The track owns its particle, so the caller must not delete it as well.
G4Track::~G4Track() { delete fParticle; }

G4double G4Track::MasslessVelocity() const
{
  static const G4ParticleDefinition* const optical = G4OpticalPhoton::Definition();
  const G4double kinetic = fParticle->GetKineticEnergy();
  if (fParticle->GetDefinition() == optical) {
    // Light in a medium travels at c/n, n from the material's RINDEX.
    const G4Material* material = GetMaterial();
    // A missing material, table or RINDEX entry leads to n = 1, the speed in vacuum.
    const G4MaterialPropertiesTable* table =
      material != nullptr ? material->GetMaterialPropertiesTable() : nullptr;
    const G4MaterialPropertyVector* rindex = table != nullptr ? table->GetProperty("RINDEX") : nullptr;
    const G4double n = rindex != nullptr ? rindex->Value(kinetic) : 1.;
    // An index of 1.5 gives c / 1.5; one of 1 or less gives c, so the result never exceeds c.
    return n > 1. ? c_light / n : c_light;
  }
  return c_light;
}

G4VPhysicalVolume* G4Track::GetVolume() const
{
  const G4VTouchable* t = fTouchable.operator->();
  return t != nullptr ? t->GetVolume() : nullptr;
}

G4VPhysicalVolume* G4Track::GetNextVolume() const
{
  const G4VTouchable* t = fNextTouchable.operator->();
  return t != nullptr ? t->GetVolume() : nullptr;
}

G4Material* G4Track::VolumeMaterial(const G4VPhysicalVolume* volume)
{
  // No volume, as outside the world, means no material.
  return volume != nullptr ? volume->GetLogicalVolume()->GetMaterial() : nullptr;
}

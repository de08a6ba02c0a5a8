/*
 * Creates the secondary tracks of a proposal and deletes those still listed when the proposal
 * dies. The AddSecondary overloads differ only in which of position and time they take from the
 * caller; the rest comes from the stored origin, so Initialize or SetSecondaryOrigin has to come
 * first.
 */
#include "G4VParticleChange.hh"

#include "G4DynamicParticle.hh"
#include "G4Track.hh"

G4VParticleChange::~G4VParticleChange()
{
  // Secondaries never collected belong to nobody else.
  for (G4Track* t : fSecondaries) delete t;
}

G4Track* G4VParticleChange::MakeSecondary(G4DynamicParticle* particle, const G4ThreeVector& position,
                                          G4double time, G4bool isGoodForTracking)
{
  auto* track = new G4Track(particle, time, position);
  track->SetGoodForTrackingFlag(isGoodForTracking);
  // From here the list holds the track, and the returned pointer is only for further adjustment.
  fSecondaries.push_back(track);
  return track;
}

void G4VParticleChange::AddSecondary(G4DynamicParticle* particle, G4bool isGoodForTracking)
{
  MakeSecondary(particle, fOrigin, fOriginTime, isGoodForTracking);
}

void G4VParticleChange::AddSecondary(G4DynamicParticle* particle, const G4ThreeVector& position,
                                     G4bool isGoodForTracking)
{
  MakeSecondary(particle, position, fOriginTime, isGoodForTracking);
}

void G4VParticleChange::AddSecondary(G4DynamicParticle* particle, G4double time,
                                     G4bool isGoodForTracking)
{
  MakeSecondary(particle, fOrigin, time, isGoodForTracking);
}

#pragma once

#include "Hit.h"

#include "G4THitsCollection.hh"
#include "G4VSensitiveDetector.hh"

#include <string>

using HitsCollection = G4THitsCollection<Hit>;

// "DetectorSD" on the detector's scoring volume: makes a hit of every step
// there that deposits energy (and of every optical-photon step), tallies the
// run's voxel entries and deposit range, and gives each hit its dose at the
// end of the event. One per process, shared by every geometry.
class SensitiveDetector : public G4VSensitiveDetector
{
public:
  explicit SensitiveDetector(const G4String& name);

  void Initialize(G4HCofThisEvent* hce) override;
  void EndOfEvent(G4HCofThisEvent* hce) override;

protected:
  G4bool ProcessHits(G4Step* step, G4TouchableHistory* history) override;

private:
  HitsCollection* m_collection = nullptr;
  int m_collectionID = -1;
  std::string m_runKey;
};

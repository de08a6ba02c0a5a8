#ifndef DecayRunFixture_hh
#define DecayRunFixture_hh

#include <vector>

#include "G4ThreeVector.hh"
#include "G4VDiscreteProcess.hh"
#include "globals.hh"

class G4ParticleDefinition;
class G4RunManager;
class G4VProcess;

// Stands in for the slowing down of ions in matter, which belongs to the
// electromagnetic processes: while enabled, an ion in flight stops at once
// and leaves its kinetic energy where it is, so that the recoiling
// daughters of radioactive decays decay at rest as they would in a source.
class IonStopper : public G4VDiscreteProcess
{
public:
  IonStopper() : G4VDiscreteProcess("ionStopper", fUserDefined) {}
  G4double PostStepGetPhysicalInteractionLength(const G4Track& track, G4double previousStepSize,
                                                G4ForceCondition* condition) override;
  G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) override;
  static G4bool enabled;

protected:
  G4double GetMeanFreePath(const G4Track&, G4double, G4ForceCondition*) override;
};

// One track of a run, as the tracking actions saw it.
struct DecayTrack
{
  G4int parent = 0;
  const G4ParticleDefinition* particle = nullptr;
  const G4VProcess* creator = nullptr;
  G4double startKinetic = 0.0;
  G4double startTime = 0.0;
  G4ThreeVector startPosition;
  G4double endKinetic = 0.0;
  G4double endTime = 0.0;
  G4ThreeVector endPosition;
  G4double length = 0.0;
  const G4VProcess* endProcess = nullptr;
  // Its last step was a decay that made the daughters: its energy went on.
  G4bool decayed = false;
};

// One event: its tracks by ID (tracks[id - 1]) and its energy balance.
struct DecayEvent
{
  std::vector<DecayTrack> tracks;
  // Total energy of the primaries.
  G4double in = 0.0;
  // Energy deposited, and the total energy of every track that ended
  // without decaying (left the world, or stopped and stayed): rest masses
  // included.
  G4double out = 0.0;
  // Electron lepton number the decays created: a captured or converted
  // electron comes from the atom, bringing its rest energy, which a bare
  // nucleus does not carry.
  G4int electronsFromAtoms = 0;
};

// The run manager of this test program: a vacuum world 3 km in half-size
// (so that a slow muon decays well inside it), transportation, G4DecayPhysics
// and G4RadioactiveDecayPhysics, and the ion stopper for GenericIon.
G4RunManager* DecayRunManager();

// n events of the particle at the origin, along z with the kinetic energy
// (0: at rest); their records.
const std::vector<DecayEvent>& RunDecays(G4ParticleDefinition* particle, G4double kineticEnergy,
                                         G4int events);

#endif

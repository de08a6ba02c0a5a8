#ifndef EmRunFixture_hh
#define EmRunFixture_hh

#include <functional>
#include <vector>

#include "G4String.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"

class G4Event;
class G4RunManager;
class G4Step;
class G4Track;
class G4VPhysicalVolume;

// Real runs with the standard electromagnetic physics. One run manager
// serves every test of the program, with a modular list holding
// G4EmStandardPhysics; a test describes its geometry, its beam and what it
// wants to see of the run.
namespace EmRun
{
G4RunManager* Manager();

// What a test is told during a run; unset hooks are skipped.
struct Hooks
{
  std::function<void(const G4Step*)> step;
  std::function<void(const G4Track*)> trackStart;
  std::function<void(const G4Track*)> trackEnd;
  std::function<void(const G4Event*)> eventEnd;
};

struct Beam
{
  G4String particle = "gamma";
  G4double energy = 0.;
  G4ThreeVector position;
  G4ThreeVector direction = G4ThreeVector(0., 0., 1.);
};

// A vacuum world 4 m across holding one box of a NIST material, centred at
// the origin; its logical volume is named "Target".
G4VPhysicalVolume* BoxInWorld(const G4String& material, const G4ThreeVector& halfSizes);

// Builds the geometry anew, then runs the events with a fixed seed.
void Run(std::function<G4VPhysicalVolume*()> geometry, const Beam& beam, G4int events,
         const Hooks& hooks, long seed = 12345);

// Energy bookkeeping of an event: the primary's kinetic energy must come
// back as deposits, kinetic energy leaving the world, and the rest energy
// of positrons made (pair production) less that of positrons annihilated.
struct EnergyLedger
{
  G4double deposited = 0.;
  G4double escaped = 0.;
  G4int positronsMade = 0;
  G4int positronsAnnihilated = 0;

  void Clear() { *this = EnergyLedger(); }
  void Step(const G4Step* step);
  void TrackStart(const G4Track* track);
  // What the primary's energy should equal.
  G4double Balance() const;
};

// The depth dose of a pencil beam entering a water box (lateral half-width
// halfWidth) at z = 0 along z, laterally integrated: every deposit in
// slabs of thickness bin, a step's spread evenly over the depths it spans.
std::vector<G4double> WaterDepthDose(const G4String& particle, G4double energy, G4double depth,
                                     G4double halfWidth, G4double bin, G4int events, long seed);
}  // namespace EmRun

#endif

#ifndef HadronicRunFixture_hh
#define HadronicRunFixture_hh

#include <functional>

#include "../kernel/KernelFixture.hh"
#include "G4UserEventAction.hh"
#include "G4UserTrackingAction.hh"

class G4Material;

// The run manager of this binary (TestRunManager) carries transportation
// and the hadronic, ion and optical constructors, without electromagnetic
// physics: charged particles keep their speed, which is what lets the tests
// compare yields and interaction rates with closed formulas.

class LambdaTracking : public G4UserTrackingAction
{
public:
  explicit LambdaTracking(std::function<void(const G4Track*)> post,
                          std::function<void(const G4Track*)> pre = nullptr)
    : fPost(std::move(post)), fPre(std::move(pre))
  {}
  void PreUserTrackingAction(const G4Track* track) override
  {
    if (fPre) fPre(track);
  }
  void PostUserTrackingAction(const G4Track* track) override
  {
    if (fPost) fPost(track);
  }

private:
  std::function<void(const G4Track*)> fPost;
  std::function<void(const G4Track*)> fPre;
};

class LambdaEvent : public G4UserEventAction
{
public:
  LambdaEvent(std::function<void(const G4Event*)> begin, std::function<void(const G4Event*)> end)
    : fBegin(std::move(begin)), fEnd(std::move(end))
  {}
  void BeginOfEventAction(const G4Event* event) override { fBegin(event); }
  void EndOfEventAction(const G4Event* event) override { fEnd(event); }

private:
  std::function<void(const G4Event*)> fBegin;
  std::function<void(const G4Event*)> fEnd;
};

// The one gun of the binary (a gun owns the /gun/ commands, which exist
// once), aimed anew.
GunAction* Gun(G4ParticleDefinition* particle, G4double energy, const G4ThreeVector& position,
               const G4ThreeVector& direction);

// Installs the geometry and the actions (null for none: an action of an
// earlier test never stays), and runs with the gun. The fixture owns the
// actions from then on and deletes each when a later call replaces it.
void RunEvents(std::function<G4VPhysicalVolume*()> geometry, G4UserSteppingAction* stepping,
               G4UserTrackingAction* tracking, G4int events, G4UserEventAction* event = nullptr);

// Geometry (a water box) and physics tables ready, no event run.
void PreparePhysics();

// A world box of vacuum (half-width in each direction) holding one box of
// the given material and half-widths, centred at the origin.
G4VPhysicalVolume* BoxInWorld(G4Material* material, const G4ThreeVector& halfWidths,
                              G4double worldHalfWidth, G4Material* worldMaterial = nullptr);

// The ion the fixture asks the ion table for before any physics exists, as
// a program does when it checks a beam particle early.
G4ParticleDefinition* IonMadeBeforePhysics();

#endif

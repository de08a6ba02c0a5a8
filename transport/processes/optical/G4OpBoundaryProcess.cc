/*
 * Decides the fate of an optical photon at the end of a step, taking part in each step through the
 * Forced condition while never limiting its length. PostStepDoIt first rules out steps that did
 * not reach a usable boundary, then compares the two materials, fetches both indices and the
 * surface normal, and leaves the optics to G4FresnelModel. Each way out records its reason in
 * fStatus. The transportation process must have acted before it, because the next touchable and
 * the geometry-limited flag are read from there.
 */
#include "G4OpBoundaryProcess.hh"

#include <cfloat>

#include "G4Exception.hh"
#include "G4FresnelModel.hh"
#include "G4GeometryTolerance.hh"
#include "G4Material.hh"
#include "G4MaterialPropertiesTable.hh"
#include "G4MaterialPropertyVector.hh"
#include "G4Navigator.hh"
#include "G4OpticalPhoton.hh"
#include "G4ParticleDefinition.hh"
#include "G4ProcessManager.hh"
#include "G4Step.hh"
#include "G4Track.hh"
#include "G4Transportation.hh"
#include "G4TransportationManager.hh"
#include "G4VPVParameterisation.hh"
#include "Randomize.hh"

namespace
{
G4int RindexIndex()
{
  static const G4int index = G4MaterialPropertiesTable().GetPropertyIndex("RINDEX");
  return index;
}
}  // namespace

G4OpBoundaryProcess::G4OpBoundaryProcess(const G4String& name, G4ProcessType type)
  : G4VDiscreteProcess(name, type)
{
  SetProcessSubType(fOpBoundary);
}

G4bool G4OpBoundaryProcess::IsApplicable(const G4ParticleDefinition& particle)
{
  return &particle == G4OpticalPhoton::OpticalPhoton();
}

// Forgets the cached transportation process, so that the next step searches the process list
// again, and lets the missing-normal warning appear once more.
void G4OpBoundaryProcess::BuildPhysicsTable(const G4ParticleDefinition&)
{
  fTransportationOwner = nullptr;
  fTransportation = nullptr;
  fWarnedNoNormal = false;
}

G4double G4OpBoundaryProcess::GetMeanFreePath(const G4Track&, G4double,
                                              G4ForceCondition* condition)
{
  *condition = Forced;
  return DBL_MAX;
}

G4double G4OpBoundaryProcess::PostStepGetPhysicalInteractionLength(const G4Track&, G4double,
                                                                   G4ForceCondition* condition)
{
  *condition = Forced;
  return DBL_MAX;
}

// Searches the along-step list only when the process manager differs from the last one seen. A
// failed search is remembered too and gives null until the manager changes or the tables are
// rebuilt.
const G4Transportation* G4OpBoundaryProcess::TransportationOf(const G4Track& track)
{
  const G4ProcessManager* manager = track.GetDefinition()->GetProcessManager();
  if (manager != fTransportationOwner) {
    fTransportationOwner = manager;
    fTransportation = nullptr;
    if (manager != nullptr) {
      for (const G4VProcess* p : manager->GetAlongStepProcesses()) {
        if (const auto* transportation = dynamic_cast<const G4Transportation*>(p))
          fTransportation = transportation;
      }
    }
  }
  return fTransportation;
}

// Leaves index untouched when it returns false, so callers must test the result before using the
// value.
G4bool G4OpBoundaryProcess::RefractiveIndex(const G4Material* material, G4double energy,
                                            G4double& index) const
{
  const G4MaterialPropertiesTable* table =
    material != nullptr ? material->GetMaterialPropertiesTable() : nullptr;
  const G4MaterialPropertyVector* rindex =
    table != nullptr ? table->GetProperty(RindexIndex()) : nullptr;
  if (rindex == nullptr || rindex->GetVectorLength() == 0) return false;
  index = rindex->Value(energy);
  return true;
}

// Ends the photon with status NoRINDEX, not Absorption, so a reader of GetStatus can tell the
// reason.
G4VParticleChange* G4OpBoundaryProcess::Absorb()
{
  fStatus = NoRINDEX;
  aParticleChange.ProposeTrackStatus(fStopAndKill);
  return &aParticleChange;
}

G4VParticleChange* G4OpBoundaryProcess::PostStepDoIt(const G4Track& track, const G4Step& step)
{
  // Initialised before any early return, so that a step without an interaction hands back a change
  // that leaves the track as it is.
  aParticleChange.Initialize(track);
  fStatus = NotAtBoundary;
  const G4Transportation* transportation = TransportationOf(track);
  if (transportation == nullptr || !transportation->IsGeometryLimitedStep())
    return &aParticleChange;
  // Leaving the world: transportation ends the track.
  const G4TouchableHandle& next = transportation->GetNextTouchableHandle();
  const G4VTouchable* nextTouchable = next.operator->();
  if (nextTouchable == nullptr || nextTouchable->GetVolume() == nullptr) return &aParticleChange;

  // After a reflection the photon still counts as inside the volume it was turned away from, and a
  // step of about zero length takes it out. Treating that step as a new crossing would apply the
  // boundary optics a second time.
  if (step.GetStepLength() <= G4GeometryTolerance::GetInstance()->GetSurfaceTolerance()) {
    fStatus = StepTooSmall;
    return &aParticleChange;
  }
  // The pre-step point gives the material the photon travelled through; the far side comes from
  // the touchable that transportation located.
  const G4Material* material1 = step.GetPreStepPoint()->GetMaterial();
  const G4Material* material2 = G4VPVParameterisation::MaterialOf(nextTouchable);
  // Compares pointers: two separate material objects with equal properties go on to the index
  // lookup, where equal indices still yield SameMaterial from the Fresnel model.
  if (material1 == material2) {
    fStatus = SameMaterial;
    return &aParticleChange;
  }
  const G4double energy = track.GetKineticEnergy();
  G4double n1 = 0.;
  G4double n2 = 0.;
  // Either side lacking an index ends the photon, including the side it is already in. The test
  // stops at the first failure.
  if (!RefractiveIndex(material1, energy, n1) || !RefractiveIndex(material2, energy, n2))
    return Absorb();

  G4bool valid = false;
  G4Navigator* navigator =
    G4TransportationManager::GetTransportationManager()->GetNavigatorForTracking();
  const G4ThreeVector normal = navigator->GetGlobalExitNormal(track.GetPosition(), &valid);
  if (!valid) {
    // Without the boundary's orientation nothing sound can be done: the
    // photon goes on as if the indices matched.
    if (!fWarnedNoNormal) {
      fWarnedNoNormal = true;
      G4Exception("G4OpBoundaryProcess::PostStepDoIt()", "OpBoun001", JustWarning,
                  "The navigator gave no surface normal at a boundary; optical photons cross "
                  "such boundaries unchanged.");
    }
    fStatus = Undefined;
    return &aParticleChange;
  }

  G4ThreeVector direction;
  G4ThreeVector polarization;
  // One random number is drawn per call, even when total reflection makes the outcome certain.
  // Equal indices return the old direction and polarisation, so proposing them changes nothing.
  fStatus = G4FresnelModel::Interact(track.GetMomentumDirection(), track.GetPolarization(), normal,
                                     n1, n2, G4UniformRand(), direction, polarization);
  aParticleChange.ProposeMomentumDirection(direction);
  aParticleChange.ProposePolarization(polarization);
  return &aParticleChange;
}

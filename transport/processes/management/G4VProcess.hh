#ifndef G4VProcess_hh
#define G4VProcess_hh

#include <cfloat>
#include <iosfwd>

#include "G4ProcessType.hh"
#include "G4String.hh"
#include "G4Types.hh"
#include "G4VParticleChange.hh"

class G4ParticleDefinition;
class G4Step;
class G4Track;

// A physics or transport process. The stepping manager asks each process how
// far the track may go before it acts (the "GetPhysicalInteractionLength"
// calls) and then lets the chosen ones act (the "DoIt" calls). A negative
// length from a GPIL call means the process has no say in that stage.
class G4VProcess
{
public:
  explicit G4VProcess(const G4String& name = "NoName", G4ProcessType type = fNotDefined);
  virtual ~G4VProcess();
  G4VProcess(const G4VProcess&) = delete;
  G4VProcess& operator=(const G4VProcess&) = delete;

  const G4String& GetProcessName() const { return fName; }
  void SetProcessName(const G4String& name) { fName = name; }
  G4ProcessType GetProcessType() const { return fType; }
  void SetProcessType(G4ProcessType type) { fType = type; }
  G4int GetProcessSubType() const { return fSubType; }
  void SetProcessSubType(G4int subType) { fSubType = subType; }
  static const G4String& GetProcessTypeName(G4ProcessType type);

  virtual G4bool IsApplicable(const G4ParticleDefinition&) { return true; }
  virtual void PreparePhysicsTable(const G4ParticleDefinition&) {}
  virtual void BuildPhysicsTable(const G4ParticleDefinition&) {}

  virtual void StartTracking(G4Track* track);
  virtual void EndTracking();

  virtual G4double PostStepGetPhysicalInteractionLength(const G4Track& track,
                                                        G4double previousStepSize,
                                                        G4ForceCondition* condition) = 0;
  virtual G4double AlongStepGetPhysicalInteractionLength(const G4Track& track,
                                                         G4double previousStepSize,
                                                         G4double currentMinimumStep,
                                                         G4double& proposedSafety,
                                                         G4GPILSelection* selection) = 0;
  virtual G4double AtRestGetPhysicalInteractionLength(const G4Track& track,
                                                      G4ForceCondition* condition) = 0;

  virtual G4VParticleChange* PostStepDoIt(const G4Track& track, const G4Step& step) = 0;
  virtual G4VParticleChange* AlongStepDoIt(const G4Track& track, const G4Step& step) = 0;
  virtual G4VParticleChange* AtRestDoIt(const G4Track& track, const G4Step& step) = 0;

  // Called after every step with the length the track actually moved, so
  // that discrete processes can use up their sampled interaction lengths.
  // Asked on every step of every discrete process, hence inline.
  // A process that cannot act here (mean free path DBL_MAX: a proton's
  // delta rays below their threshold, for one) would use up less than the
  // last bit of what is left: the division, whose wait the step would
  // otherwise sit through, is skipped with the same result.
  void SubtractNumberOfInteractionLengthLeft(G4double previousStepSize)
  {
    if (currentInteractionLength > 0. && currentInteractionLength < DBL_MAX &&
        theNumberOfInteractionLengthLeft > 0.) {
      theNumberOfInteractionLengthLeft -= previousStepSize / currentInteractionLength;
      if (theNumberOfInteractionLengthLeft < 0.) theNumberOfInteractionLengthLeft = 0.;
    }
  }
  void ResetNumberOfInteractionLengthLeft();
  G4double GetNumberOfInteractionLengthLeft() const { return theNumberOfInteractionLengthLeft; }
  G4double GetCurrentInteractionLength() const { return currentInteractionLength; }

  void SetVerboseLevel(G4int level) { verboseLevel = level; }
  G4int GetVerboseLevel() const { return verboseLevel; }
  virtual void ProcessDescription(std::ostream& out) const;
  virtual void DumpInfo() const;

  G4bool isAtRestDoItIsEnabled() const { return enableAtRestDoIt; }
  G4bool isAlongStepDoItIsEnabled() const { return enableAlongStepDoIt; }
  G4bool isPostStepDoItIsEnabled() const { return enablePostStepDoIt; }

protected:
  void ClearNumberOfInteractionLengthLeft()
  {
    theInitialNumberOfInteractionLength = -1.;
    theNumberOfInteractionLengthLeft = -1.;
  }

  G4VParticleChange* pParticleChange = nullptr;
  G4ParticleChange aParticleChange;
  G4double theNumberOfInteractionLengthLeft = -1.;
  G4double currentInteractionLength = -1.;
  G4double theInitialNumberOfInteractionLength = -1.;
  G4int verboseLevel = 0;
  G4bool enableAtRestDoIt = true;
  G4bool enableAlongStepDoIt = true;
  G4bool enablePostStepDoIt = true;

private:
  G4String fName;
  G4ProcessType fType;
  G4int fSubType = -1;
};

#endif

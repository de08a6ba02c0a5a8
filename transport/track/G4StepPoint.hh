/*
 * Records position, times, kinematics and surroundings of a track at one end of a step. Momentum,
 * total energy, beta, gamma and the volume are worked out on request, while velocity, material,
 * couple and detector are stored. The setters do not update one another, so whoever changes the
 * energy or the touchable must also refresh the stored values that depend on it, as
 * G4SteppingManager does.
 */
#ifndef G4StepPoint_hh
#define G4StepPoint_hh

#include "G4StepStatus.hh"
#include "G4ThreeVector.hh"
#include "G4TouchableHandle.hh"
#include "G4Types.hh"

class G4Material;
class G4MaterialCutsCouple;
class G4VPhysicalVolume;
class G4VProcess;
class G4VSensitiveDetector;

// The state of a track at one end of a step.
class G4StepPoint
{
public:
  const G4ThreeVector& GetPosition() const { return fPosition; }
  void SetPosition(const G4ThreeVector& p) { fPosition = p; }
  void AddPosition(const G4ThreeVector& d) { fPosition += d; }

  G4double GetLocalTime() const { return fLocalTime; }
  void SetLocalTime(G4double t) { fLocalTime = t; }
  G4double GetGlobalTime() const { return fGlobalTime; }
  void SetGlobalTime(G4double t) { fGlobalTime = t; }
  G4double GetProperTime() const { return fProperTime; }
  void SetProperTime(G4double t) { fProperTime = t; }

  const G4ThreeVector& GetMomentumDirection() const { return fMomentumDirection; }
  void SetMomentumDirection(const G4ThreeVector& d) { fMomentumDirection = d; }
  G4ThreeVector GetMomentum() const;
  // Follows the kinetic energy and mass at once, unlike the stored velocity.
  G4double GetTotalEnergy() const { return fKineticEnergy + fMass; }
  G4double GetKineticEnergy() const { return fKineticEnergy; }
  void SetKineticEnergy(G4double e) { fKineticEnergy = e; }
  G4double GetVelocity() const { return fVelocity; }
  // Not recomputed by SetKineticEnergy: after an energy change this has to be called too, or
  // GetVelocity and GetBeta disagree.
  void SetVelocity(G4double v) { fVelocity = v; }
  G4double GetBeta() const;
  // For T = 2 and m = 3 this is 5 / 3. A massless particle has no finite gamma, and 0 stands for
  // that case.
  G4double GetGamma() const { return fMass > 0. ? GetTotalEnergy() / fMass : 0.; }

  const G4ThreeVector& GetPolarization() const { return fPolarization; }
  void SetPolarization(const G4ThreeVector& p) { fPolarization = p; }

  G4double GetMass() const { return fMass; }
  void SetMass(G4double m) { fMass = m; }
  G4double GetCharge() const { return fCharge; }
  void SetCharge(G4double q) { fCharge = q; }
  G4double GetWeight() const { return fWeight; }
  void SetWeight(G4double w) { fWeight = w; }
  G4double GetSafety() const { return fSafety; }
  void SetSafety(G4double s) { fSafety = s; }

  const G4VTouchable* GetTouchable() const { return fTouchable.operator->(); }
  const G4TouchableHandle& GetTouchableHandle() const { return fTouchable; }
  // Changes what GetPhysicalVolume returns, but leaves material, couple and detector as they were.
  void SetTouchableHandle(const G4TouchableHandle& h) { fTouchable = h; }
  // The volume of the touchable; null outside the world.
  G4VPhysicalVolume* GetPhysicalVolume() const;

  G4Material* GetMaterial() const { return fMaterial; }
  void SetMaterial(G4Material* m) { fMaterial = m; }
  const G4MaterialCutsCouple* GetMaterialCutsCouple() const { return fCouple; }
  void SetMaterialCutsCouple(const G4MaterialCutsCouple* c) { fCouple = c; }
  G4VSensitiveDetector* GetSensitiveDetector() const { return fSensitive; }
  void SetSensitiveDetector(G4VSensitiveDetector* sd) { fSensitive = sd; }

  G4StepStatus GetStepStatus() const { return fStepStatus; }
  void SetStepStatus(G4StepStatus s) { fStepStatus = s; }
  const G4VProcess* GetProcessDefinedStep() const { return fProcessDefinedStep; }
  void SetProcessDefinedStep(const G4VProcess* p) { fProcessDefinedStep = p; }

private:
  G4ThreeVector fPosition;
  G4double fGlobalTime = 0.;
  G4double fLocalTime = 0.;
  G4double fProperTime = 0.;
  G4ThreeVector fMomentumDirection;
  G4double fKineticEnergy = 0.;
  G4double fVelocity = 0.;
  G4ThreeVector fPolarization;
  G4double fMass = 0.;
  G4double fCharge = 0.;
  G4double fWeight = 1.;
  G4double fSafety = 0.;
  // Null until a touchable is set, in which case GetPhysicalVolume returns null too.
  G4TouchableHandle fTouchable;
  G4Material* fMaterial = nullptr;
  // G4SteppingManager takes over the neighbouring point's couple when both have the same non-null
  // material, so the two must be set as a pair.
  const G4MaterialCutsCouple* fCouple = nullptr;
  G4VSensitiveDetector* fSensitive = nullptr;
  // The state at the start of a track, which the stepping manager counts as a first step in the
  // volume.
  G4StepStatus fStepStatus = fUndefined;
  // Not owned; null where no process ended the step, as at the start of a track.
  const G4VProcess* fProcessDefinedStep = nullptr;
};

#endif

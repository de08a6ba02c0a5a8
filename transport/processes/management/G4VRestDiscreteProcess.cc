/*
 * Gives stopped tracks their time to interaction, for processes that also act in flight and for
 * those that act only at rest. Both classes draw a fresh exponential number, multiply it by the
 * subclass's mean life and clear the number again in AtRestDoIt.
 */
#include "G4VRestDiscreteProcess.hh"

#include <cfloat>

#include "G4Track.hh"

namespace
{
// Time to the interaction at rest, in units of the mean life (as the lengths
// in flight are in units of the mean free path).
G4double restTime(G4double meanLife, G4double numberLeft)
{
  // A life of zero or less means the process acts at once.
  if (meanLife <= 0.) return 0.;
  // DBL_MAX means never; multiplying it by a number above 1 would overflow to infinity.
  if (meanLife >= DBL_MAX) return DBL_MAX;
  return numberLeft * meanLife;
}
}  // namespace

G4VRestDiscreteProcess::G4VRestDiscreteProcess(const G4String& name, G4ProcessType type)
  : G4VDiscreteProcess(name, type)
{
  // Undoes the setting of the G4VDiscreteProcess constructor, which turns this stage off.
  enableAtRestDoIt = true;
}

G4double G4VRestDiscreteProcess::AtRestGetPhysicalInteractionLength(const G4Track& track,
                                                                    G4ForceCondition* condition)
{
  // The draw replaces any count left over from flight.
  ResetNumberOfInteractionLengthLeft();
  *condition = NotForced;
  const G4double life = GetMeanLifeTime(track, condition);
  return restTime(life, theNumberOfInteractionLengthLeft);
}

G4VParticleChange* G4VRestDiscreteProcess::AtRestDoIt(const G4Track& track, const G4Step&)
{
  ClearNumberOfInteractionLengthLeft();
  pParticleChange->Initialize(track);
  return pParticleChange;
}

G4VRestProcess::G4VRestProcess(const G4String& name, G4ProcessType type) : G4VProcess(name, type)
{
  // The at-rest stage keeps its default from G4VProcess, which is on.
  enableAlongStepDoIt = false;
  enablePostStepDoIt = false;
}

G4double G4VRestProcess::AtRestGetPhysicalInteractionLength(const G4Track& track,
                                                            G4ForceCondition* condition)
{
  ResetNumberOfInteractionLengthLeft();
  *condition = NotForced;
  const G4double life = GetMeanLifeTime(track, condition);
  return restTime(life, theNumberOfInteractionLengthLeft);
}

G4VParticleChange* G4VRestProcess::AtRestDoIt(const G4Track& track, const G4Step&)
{
  ClearNumberOfInteractionLengthLeft();
  pParticleChange->Initialize(track);
  return pParticleChange;
}

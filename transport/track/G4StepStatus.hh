/*
 * Names what ended a step; fUndefined also marks a track's starting point.
 */
#ifndef G4StepStatus_hh
#define G4StepStatus_hh

enum G4StepStatus
{
  fWorldBoundary,
  fGeomBoundary,
  fAtRestDoItProc,
  fAlongStepDoItProc,
  fPostStepDoItProc,
  fUserDefinedLimit,
  fExclusivelyForcedProc,
  fUndefined
};

#endif

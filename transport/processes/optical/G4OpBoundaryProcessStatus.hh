#ifndef G4OpBoundaryProcessStatus_hh
#define G4OpBoundaryProcessStatus_hh

// What happened to an optical photon at the last boundary it met.
enum G4OpBoundaryProcessStatus
{
  Undefined,
  Transmission,
  FresnelRefraction,
  FresnelReflection,
  TotalInternalReflection,
  Absorption,
  NotAtBoundary,
  SameMaterial,
  StepTooSmall,
  NoRINDEX
};

#endif

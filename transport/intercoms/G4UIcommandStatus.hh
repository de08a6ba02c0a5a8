#ifndef G4UIcommandStatus_hh
#define G4UIcommandStatus_hh

// What G4UImanager::ApplyCommand answers. A parameter failure adds the
// zero-based index of the offending parameter to its hundred (501: the second
// parameter is not one of its candidates), so the hundreds say what went wrong
// and the remainder where.
enum G4UIcommandStatus
{
  fCommandSucceeded = 0,
  fCommandNotFound = 100,
  fIllegalApplicationState = 200,
  fParameterOutOfRange = 300,
  fParameterUnreadable = 400,
  fParameterOutOfCandidates = 500,
  fAliasNotFound = 600
};

#endif

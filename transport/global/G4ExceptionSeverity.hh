/*
 * Grades errors; G4Exception switches on these to return or throw.
 */
#ifndef G4ExceptionSeverity_hh
#define G4ExceptionSeverity_hh

enum G4ExceptionSeverity
{
  FatalException,
  FatalErrorInArgument,
  RunMustBeAborted,
  EventMustBeAborted,
  FatalErrorInToolkit,
  JustWarning
};

#endif

/*
 * Tells stepping how to treat a track; fStopButAlive selects the at-rest processes.
 */
#ifndef G4TrackStatus_hh
#define G4TrackStatus_hh

enum G4TrackStatus
{
  fAlive,
  fStopButAlive,
  fStopAndKill,
  fKillTrackAndSecondaries,
  fSuspend,
  fPostponeToNextEvent
};

#endif

/*
 * Lists the four classes a new track can be given.
 */
#ifndef G4ClassificationOfNewTrack_hh
#define G4ClassificationOfNewTrack_hh

enum G4ClassificationOfNewTrack
{
  fUrgent,
  fWaiting,
  fPostpone,
  fKill
};

#endif

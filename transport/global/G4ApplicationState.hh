/*
 * Lists the application states that G4StateManager holds, announces and prints.
 */
#ifndef G4ApplicationState_hh
#define G4ApplicationState_hh

enum G4ApplicationState
{
  G4State_PreInit,
  G4State_Init,
  G4State_Idle,
  G4State_GeomClosed,
  G4State_EventProc,
  G4State_Quit,
  G4State_Abort
};

#endif

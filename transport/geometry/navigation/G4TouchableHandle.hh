#ifndef G4TouchableHandle_hh
#define G4TouchableHandle_hh

#include "G4ReferenceCountedHandle.hh"
#include "G4VTouchable.hh"

using G4TouchableHandle = G4ReferenceCountedHandle<G4VTouchable>;

#endif

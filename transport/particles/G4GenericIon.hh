#ifndef G4GenericIon_hh
#define G4GenericIon_hh

#include "G4Ions.hh"

// Stands for every ion made on demand: processes attached to it serve all
// general ions.
class G4GenericIon : public G4Ions
{
public:
  static G4GenericIon* Definition();
  static G4GenericIon* GenericIonDefinition();
  static G4GenericIon* GenericIon();

private:
  G4GenericIon();
};

#endif

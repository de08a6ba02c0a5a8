#ifndef TINCLXXPhysicsListHelper_hh
#define TINCLXXPhysicsListHelper_hh

#include "G4ReferencePhysicsList.hh"

// The intranuclear-cascade family: with or without high-precision neutrons,
// with the FTF or the QGS string model at high energy. Names follow the list.
template <class T, bool withNeutronHP, bool withFTFP>
class TINCLXXPhysicsListHelper : public G4ReferencePhysicsList
{
public:
  explicit TINCLXXPhysicsListHelper(G4int verbose = 1)
    : G4ReferencePhysicsList(verbose, G4String(withFTFP ? "FTFP_INCLXX" : "QGSP_INCLXX") +
                                        (withNeutronHP ? "_HP" : ""))
  {}
};

using QGSP_INCLXX = TINCLXXPhysicsListHelper<G4VModularPhysicsList, false, false>;
using QGSP_INCLXX_HP = TINCLXXPhysicsListHelper<G4VModularPhysicsList, true, false>;
using FTFP_INCLXX = TINCLXXPhysicsListHelper<G4VModularPhysicsList, false, true>;
using FTFP_INCLXX_HP = TINCLXXPhysicsListHelper<G4VModularPhysicsList, true, true>;

#endif

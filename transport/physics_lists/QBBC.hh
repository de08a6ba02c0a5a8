/*
 * Written out without the macro so that derived lists can pass their own name.
 */
#ifndef QBBC_hh
#define QBBC_hh

#include "G4ReferencePhysicsList.hh"

class QBBC : public G4ReferencePhysicsList
{
public:
  explicit QBBC(G4int verbose = 1, const G4String& type = "QBBC")
    : G4ReferencePhysicsList(verbose, type)
  {}
};

#endif

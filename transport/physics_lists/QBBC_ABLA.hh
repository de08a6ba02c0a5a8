#ifndef QBBC_ABLA_hh
#define QBBC_ABLA_hh

#include "QBBC.hh"

// QBBC with another de-excitation model in a full toolkit; the same physics here.
class QBBC_ABLA : public QBBC
{
public:
  explicit QBBC_ABLA(G4int verbose = 1, const G4String& type = "QBBC_ABLA") : QBBC(verbose, type) {}
};

#endif

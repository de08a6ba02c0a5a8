/*
 * Fixes the neutron model name to "LEND" and leaves radioactive decay off.
 */
#ifndef ShieldingLEND_hh
#define ShieldingLEND_hh

#include "Shielding.hh"

class ShieldingLEND : public Shielding
{
public:
  explicit ShieldingLEND(G4int verbose = 1) : Shielding(verbose, "LEND") {}
};

#endif

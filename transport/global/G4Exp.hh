#ifndef G4Exp_hh
#define G4Exp_hh

#include <cmath>

#include "G4Types.hh"

// e^x for the transport loop's table interpolation (one a lookup, many
// lookups a step). It is the library's exp: on processors with fused
// multiply-add the library takes a path of about half the latency of a
// table-and-series form compiled for the baseline instruction set, and what
// follows a lookup waits on it, so the runs are faster with the library's
// although it executes more instructions.
inline G4double G4Exp(G4double x) { return std::exp(x); }

#endif

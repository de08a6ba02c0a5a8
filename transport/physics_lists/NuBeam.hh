/*
 * Declares the NuBeam list through the macro, with verbosity 1 by default.
 */
#ifndef NuBeam_hh
#define NuBeam_hh

#include "G4ReferencePhysicsList.hh"

G4_DECLARE_REFERENCE_LIST(NuBeam);

#endif

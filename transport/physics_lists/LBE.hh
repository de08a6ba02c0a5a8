/*
 * Declares the LBE list, whose class name is its reported name.
 */
#ifndef LBE_hh
#define LBE_hh

#include "G4ReferencePhysicsList.hh"

G4_DECLARE_REFERENCE_LIST(LBE);

#endif

/*
 * Declares the FTF_BIC reference physics list through the shared macro.
 */
#ifndef FTF_BIC_hh
#define FTF_BIC_hh

#include "G4ReferencePhysicsList.hh"

G4_DECLARE_REFERENCE_LIST(FTF_BIC);

#endif

/*
 * Declares a list that differs from its siblings only in name.
 */
#ifndef QGSP_BIC_AllHP_hh
#define QGSP_BIC_AllHP_hh

#include "G4ReferencePhysicsList.hh"

G4_DECLARE_REFERENCE_LIST(QGSP_BIC_AllHP);

#endif

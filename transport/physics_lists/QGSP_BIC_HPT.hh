/*
 * Declares a list whose constructor only forwards verbosity and its name.
 */
#ifndef QGSP_BIC_HPT_hh
#define QGSP_BIC_HPT_hh

#include "G4ReferencePhysicsList.hh"

G4_DECLARE_REFERENCE_LIST(QGSP_BIC_HPT);

#endif

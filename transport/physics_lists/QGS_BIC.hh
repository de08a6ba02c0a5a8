/*
 * Declares a list that adds no physics to the base set.
 */
#ifndef QGS_BIC_hh
#define QGS_BIC_hh

#include "G4ReferencePhysicsList.hh"

G4_DECLARE_REFERENCE_LIST(QGS_BIC);

#endif

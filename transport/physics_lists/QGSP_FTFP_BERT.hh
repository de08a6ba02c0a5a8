/*
 * Declares a list through the macro, which stringizes the class name.
 */
#ifndef QGSP_FTFP_BERT_hh
#define QGSP_FTFP_BERT_hh

#include "G4ReferencePhysicsList.hh"

G4_DECLARE_REFERENCE_LIST(QGSP_FTFP_BERT);

#endif

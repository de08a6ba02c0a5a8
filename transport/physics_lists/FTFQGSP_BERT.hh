/*
 * Declares the FTFQGSP_BERT reference physics list through the shared macro.
 */
#ifndef FTFQGSP_BERT_hh
#define FTFQGSP_BERT_hh

#include "G4ReferencePhysicsList.hh"

G4_DECLARE_REFERENCE_LIST(FTFQGSP_BERT);

#endif

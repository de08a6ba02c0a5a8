/*
 * Declares the FTFP_BERT reference physics list through the shared macro.
 */
#ifndef FTFP_BERT_hh
#define FTFP_BERT_hh

#include "G4ReferencePhysicsList.hh"

G4_DECLARE_REFERENCE_LIST(FTFP_BERT);

#endif

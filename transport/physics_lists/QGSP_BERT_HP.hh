/*
 * Declares a list that takes all its physics from the base class.
 */
#ifndef QGSP_BERT_HP_hh
#define QGSP_BERT_HP_hh

#include "G4ReferencePhysicsList.hh"

G4_DECLARE_REFERENCE_LIST(QGSP_BERT_HP);

#endif

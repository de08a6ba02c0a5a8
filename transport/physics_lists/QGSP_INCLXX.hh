#ifndef QGSP_INCLXX_hh
#define QGSP_INCLXX_hh

#include "TINCLXXPhysicsListHelper.hh"

#endif

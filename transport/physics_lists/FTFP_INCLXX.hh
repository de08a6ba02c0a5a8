#ifndef FTFP_INCLXX_hh
#define FTFP_INCLXX_hh

#include "TINCLXXPhysicsListHelper.hh"

#endif

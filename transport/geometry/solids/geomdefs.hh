/*
 * Names where a point lies against a solid, replication axes and kinds of physical volume.
 */
#ifndef geomdefs_hh
#define geomdefs_hh

#include "G4GeometryTolerance.hh"
#include "G4Types.hh"

enum EInside { kOutside, kSurface, kInside };

enum EAxis { kXAxis, kYAxis, kZAxis, kRho, kRadial3D, kPhi, kUndefined };

enum EVolume { kNormal, kReplica, kParameterised, kExternal };

#endif

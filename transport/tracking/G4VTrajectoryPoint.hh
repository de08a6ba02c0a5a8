/*
 * Lets code read a trajectory point's position without knowing its concrete class.
 */
#ifndef G4VTrajectoryPoint_hh
#define G4VTrajectoryPoint_hh

#include "G4ThreeVector.hh"

class G4VTrajectoryPoint
{
public:
  virtual ~G4VTrajectoryPoint() = default;
  virtual const G4ThreeVector GetPosition() const = 0;
};

#endif

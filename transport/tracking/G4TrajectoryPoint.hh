/*
 * Stores one position of a trajectory as a pooled object; the value is set at construction and has
 * no setter.
 */
#ifndef G4TrajectoryPoint_hh
#define G4TrajectoryPoint_hh

#include "G4VTrajectoryPoint.hh"

class G4TrajectoryPoint : public G4VTrajectoryPoint
{
public:
  G4TrajectoryPoint() = default;
  explicit G4TrajectoryPoint(const G4ThreeVector& position) : fPosition(position) {}

  void* operator new(std::size_t);
  void operator delete(void* point);

  const G4ThreeVector GetPosition() const override { return fPosition; }

private:
  G4ThreeVector fPosition;
};

#endif

#ifndef G4MagneticField_hh
#define G4MagneticField_hh

#include "G4Field.hh"

// A static magnetic field: it bends tracks and never changes their energy.
class G4MagneticField : public G4Field
{
public:
  G4MagneticField() = default;
  ~G4MagneticField() override = default;

  G4bool DoesFieldChangeEnergy() const override { return false; }
};

#endif

#ifndef G4Field_hh
#define G4Field_hh

#include "G4Types.hh"

// A field over space and time. Point holds x, y, z and t; the field writes
// its components into fieldArr (three for a magnetic field, in the kernel's
// field units: tesla is 0.001).
class G4Field
{
public:
  G4Field() = default;
  virtual ~G4Field() = default;

  virtual void GetFieldValue(const G4double Point[4], G4double* fieldArr) const = 0;
  virtual G4bool DoesFieldChangeEnergy() const = 0;
};

#endif

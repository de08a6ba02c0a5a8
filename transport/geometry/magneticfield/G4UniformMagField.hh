/*
 * Stores one vector and returns it for every query, whatever the position or time, until
 * SetFieldValue replaces it.
 */
#ifndef G4UniformMagField_hh
#define G4UniformMagField_hh

#include "G4MagneticField.hh"
#include "G4ThreeVector.hh"

// The same magnetic field everywhere.
class G4UniformMagField : public G4MagneticField
{
public:
  explicit G4UniformMagField(const G4ThreeVector& FieldVector) : fField(FieldVector) {}
  ~G4UniformMagField() override = default;

  // Writes three components only; a caller with a longer array must initialise the rest itself.
  void GetFieldValue(const G4double[4], G4double* B) const override
  {
    B[0] = fField.x();
    B[1] = fField.y();
    B[2] = fField.z();
  }
  void SetFieldValue(const G4ThreeVector& newFieldValue) { fField = newFieldValue; }
  G4ThreeVector GetConstantFieldValue() const { return fField; }

private:
  G4ThreeVector fField;
};

#endif

/*
 * Looks up the field at a state's position and time, then has the derived equation turn it into
 * derivatives.
 */
#include "G4EquationOfMotion.hh"

#include "G4Field.hh"

void G4EquationOfMotion::GetFieldValue(const G4double Point[4], G4double Field[]) const
{
  // A null field thus reads as zero in the three components that EvaluateRhsGivenB takes.
  for (G4int i = 0; i < 3; ++i) Field[i] = 0.;
  if (fField != nullptr) fField->GetFieldValue(Point, Field);
}

void G4EquationOfMotion::EvaluateRhsReturnB(const G4double y[], G4double dydx[], G4double Field[]) const
{
  const G4double point[4] = {y[0], y[1], y[2], y[7]};
  GetFieldValue(point, Field);
  EvaluateRhsGivenB(y, Field, dydx);
}

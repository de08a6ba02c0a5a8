#ifndef G4EquationOfMotion_hh
#define G4EquationOfMotion_hh

#include "G4ChargeState.hh"
#include "G4Types.hh"

class G4Field;

// The derivatives of a track's state with respect to path length. A state y
// holds x, y, z, px, py, pz (MeV), an unused slot and the laboratory time;
// derivative arrays hold at least eight entries.
class G4EquationOfMotion
{
public:
  explicit G4EquationOfMotion(G4Field* Field) : fField(Field) {}
  virtual ~G4EquationOfMotion() = default;

  virtual void EvaluateRhsGivenB(const G4double y[], const G4double B[3], G4double dydx[]) const = 0;
  virtual void SetChargeMomentumMass(G4ChargeState particleCharge, G4double MomentumXc,
                                     G4double MassXc2) = 0;

  // The derivatives at y, with the field where y is.
  void RightHandSide(const G4double y[], G4double dydx[]) const
  {
    G4double field[kMaxFieldComponents];
    EvaluateRhsReturnB(y, dydx, field);
  }
  void EvaluateRhsReturnB(const G4double y[], G4double dydx[], G4double Field[]) const;
  void GetFieldValue(const G4double Point[4], G4double Field[]) const;

  const G4Field* GetFieldObj() const { return fField; }
  G4Field* GetFieldObj() { return fField; }
  void SetFieldObj(G4Field* pField) { fField = pField; }

  // Room enough for any field's components.
  static constexpr G4int kMaxFieldComponents = 24;

private:
  G4Field* fField;
};

#endif

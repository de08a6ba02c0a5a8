#ifndef G4IonisParamElm_hh
#define G4IonisParamElm_hh

#include "globals.hh"

// Per-element quantities of the energy-loss formulas, computed once when the
// element is made so that the physics never recomputes powers and logarithms.
class G4IonisParamElm
{
public:
  // The mean excitation energy is the database's value for the nearest
  // whole Z.
  explicit G4IonisParamElm(G4double z);

  G4double GetZ() const { return fZ; }
  G4double GetZ3() const { return fZ3; }          // Z^(1/3)
  G4double GetZZ3() const { return fZZ3; }        // (Z (Z+1))^(1/3)
  G4double GetlogZ3() const { return fLogZ3; }    // ln(Z) / 3
  G4double GetMeanExcitationEnergy() const { return fMeanExcitationEnergy; }
  G4double GetLogMeanExcitationEnergy() const { return fLogMeanExcitationEnergy; }

private:
  G4double fZ;
  G4double fZ3;
  G4double fZZ3;
  G4double fLogZ3;
  G4double fMeanExcitationEnergy;
  G4double fLogMeanExcitationEnergy;
};

#endif

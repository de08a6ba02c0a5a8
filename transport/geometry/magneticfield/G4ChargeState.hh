#ifndef G4ChargeState_hh
#define G4ChargeState_hh

#include "G4Types.hh"

// The electric charge (in units of the positron charge) that an equation of
// motion bends a track with.
class G4ChargeState
{
public:
  G4ChargeState(G4double charge = 0.) : fCharge(charge) {}

  G4double GetCharge() const { return fCharge; }
  void SetCharge(G4double charge) { fCharge = charge; }

private:
  G4double fCharge;
};

#endif

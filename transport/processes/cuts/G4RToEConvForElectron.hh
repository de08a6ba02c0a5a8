#ifndef G4RToEConvForElectron_hh
#define G4RToEConvForElectron_hh

#include "G4VRangeToEnergyConverter.hh"

class G4PhysicsVector;

// The electron threshold is the kinetic energy whose continuous-slowing-down
// range equals the cut: the mean path length of an electron that loses
// energy continuously at the unrestricted stopping power, collision
// (Berger-Seltzer, ICRU Report 37) plus radiative. This is the range ESTAR
// tabulates; an electron below the threshold ends its path within the cut.
class G4RToEConvForElectron : public G4VRangeToEnergyConverter
{
public:
  G4RToEConvForElectron() = default;

protected:
  G4double ComputeThreshold(G4double rangeCut, const G4Material& material) const override;
  virtual G4bool IsElectron() const { return true; }
};

// The same for positrons, whose collision loss is Bhabha's.
class G4RToEConvForPositron : public G4RToEConvForElectron
{
public:
  G4RToEConvForPositron() = default;

protected:
  G4bool IsElectron() const override { return false; }
};

#endif

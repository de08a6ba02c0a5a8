#ifndef G4RToEConvForProton_hh
#define G4RToEConvForProton_hh

#include "G4VRangeToEnergyConverter.hh"

// Recoil nuclei are made above 100 keV per mm of cut, in any material: a
// threshold for the hadronic models, which make no recoils they would not
// track anyway.
class G4RToEConvForProton : public G4VRangeToEnergyConverter
{
public:
  G4RToEConvForProton() = default;

protected:
  G4double ComputeThreshold(G4double rangeCut, const G4Material& material) const override;
};

#endif

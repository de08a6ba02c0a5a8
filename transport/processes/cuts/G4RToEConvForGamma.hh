#ifndef G4RToEConvForGamma_hh
#define G4RToEConvForGamma_hh

#include "G4VRangeToEnergyConverter.hh"

// The photon threshold is the energy whose absorption length is a fifth of
// the cut: a photon below it is absorbed within the cut in all but
// exp(-5) = 0.7 % of cases, so that its energy, left where it was made, is
// misplaced by less than the cut. This is the criterion Geant4 documents for
// its gamma cut (five absorption lengths in the range cut), here with the
// photoelectric, Compton and pair cross sections of the photon tables
// (xraylib and their continuations) rather than a fitted approximation.
//
// Absorption edges make the absorption length jump down with rising energy;
// the threshold is the highest energy below the most penetrating one at
// which five absorption lengths still fit in the cut, so that photons just
// above an edge, which are absorbed at once, are not produced either.
class G4RToEConvForGamma : public G4VRangeToEnergyConverter
{
public:
  G4RToEConvForGamma() = default;

  // Absorbing cross section per volume: photoelectric, Compton and pair.
  static G4double AbsorptionCrossSection(const G4Material& material, G4double energy);

protected:
  G4double ComputeThreshold(G4double rangeCut, const G4Material& material) const override;
};

#endif

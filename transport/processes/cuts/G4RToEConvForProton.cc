/*
 * Makes the threshold proportional to the cut: 0.7 mm gives 70 keV.
 */
#include "G4RToEConvForProton.hh"

#include "G4SystemOfUnits.hh"

G4double G4RToEConvForProton::ComputeThreshold(G4double rangeCut, const G4Material&) const
{
  return 100. * keV * (rangeCut / mm);
}

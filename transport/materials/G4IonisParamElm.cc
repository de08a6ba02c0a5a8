/*
 * Computes an element's energy-loss constants once, at construction; z must be positive for its
 * logarithm.
 */
#include "G4IonisParamElm.hh"

#include <cmath>

#include "G4NistElementData.hh"
#include "G4SystemOfUnits.hh"

G4IonisParamElm::G4IonisParamElm(G4double z)
  : fZ(z), fZ3(std::cbrt(z)), fZZ3(std::cbrt(z * (z + 1.))), fLogZ3(std::log(z) / 3.)
{
  const G4NistElementRecord* record = G4NistElementData::Element(static_cast<G4int>(std::lround(z)));
  // Outside the table, the rough 16 Z^0.9 eV rule.
  fMeanExcitationEnergy = record != nullptr ? record->meanExcitation * eV : 16. * std::pow(z, 0.9) * eV;
  // Taken of the value in internal energy units, not in eV.
  fLogMeanExcitationEnergy = std::log(fMeanExcitationEnergy);
}

#include "G4Ions.hh"

#include <cmath>

#include "G4SystemOfUnits.hh"

G4Ions::G4Ions(const G4String& aName, G4double mass, G4double width, G4double charge,
               G4int iSpin, G4int iParity, G4int iConjugation, G4int iIsospin, G4int iIsospinZ,
               G4int gParity, const G4String& pType, G4int lepton, G4int baryon, G4int encoding,
               G4bool stable, G4double lifetime, G4DecayTable* decaytable, G4bool shortlived,
               const G4String& subType, G4int anti_encoding, G4double excitation, G4int isomer)
  : G4ParticleDefinition(aName, mass, width, charge, iSpin, iParity, iConjugation, iIsospin,
                         iIsospinZ, gParity, pType, lepton, baryon, encoding, stable, lifetime,
                         decaytable, shortlived, subType, anti_encoding),
    theExcitationEnergy(excitation),
    theIsomerLevel(isomer)
{
  SetAtomicNumber(static_cast<G4int>(std::lround(charge / eplus)));
  SetAtomicMass(baryon);
  static const char* const ownClasses[] = {"proton", "neutron", "deuteron", "triton",
                                           "He3", "alpha", "GenericIon"};
  isGeneralIon = true;
  for (const char* name : ownClasses) {
    if (aName == name) isGeneralIon = false;
  }
}

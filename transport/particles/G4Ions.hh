#ifndef G4Ions_hh
#define G4Ions_hh

#include "G4ParticleDefinition.hh"

// A nucleus, in its ground state or an excited one. The ion table makes them
// on demand; the light ions and the generic ion are G4Ions of their own class.
class G4Ions : public G4ParticleDefinition
{
public:
  G4Ions(const G4String& aName, G4double mass, G4double width, G4double charge, G4int iSpin,
         G4int iParity, G4int iConjugation, G4int iIsospin, G4int iIsospinZ, G4int gParity,
         const G4String& pType, G4int lepton, G4int baryon, G4int encoding, G4bool stable,
         G4double lifetime, G4DecayTable* decaytable, G4bool shortlived = false,
         const G4String& subType = "generic", G4int anti_encoding = 0,
         G4double excitation = 0.0, G4int isomer = 0);
  ~G4Ions() override = default;

  G4double GetExcitationEnergy() const { return theExcitationEnergy; }
  // 0 for the ground state, 1..8 for a numbered isomer, 9 for an excited
  // state known only by its energy.
  G4int GetIsomerLevel() const { return theIsomerLevel; }

private:
  G4double theExcitationEnergy;
  G4int theIsomerLevel;
};

#endif

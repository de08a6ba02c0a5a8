/*
 * Declares a decay channel that adds just a constructor to G4VDecayChannel; the pions fill their
 * decay tables with it.
 */
#ifndef G4PhaseSpaceDecayChannel_hh
#define G4PhaseSpaceDecayChannel_hh

#include "G4VDecayChannel.hh"

// A decay whose daughters share the energy by phase space alone.
class G4PhaseSpaceDecayChannel : public G4VDecayChannel
{
public:
  // The count is passed separately from the names: pi- gives 2 with "mu-" and "anti_nu_mu".
  G4PhaseSpaceDecayChannel(const G4String& theParentName, G4double theBR,
                           G4int theNumberOfDaughters, const G4String& theDaughterName1,
                           const G4String& theDaughterName2 = "",
                           const G4String& theDaughterName3 = "",
                           const G4String& theDaughterName4 = "",
                           const G4String& theDaughterName5 = "");
  ~G4PhaseSpaceDecayChannel() override = default;
};

#endif

/*
 * Forwards its arguments unchanged to G4VDecayChannel under the label "Phase Space", and adds no
 * state of its own.
 */
#include "G4PhaseSpaceDecayChannel.hh"

G4PhaseSpaceDecayChannel::G4PhaseSpaceDecayChannel(
  const G4String& theParentName, G4double theBR, G4int theNumberOfDaughters,
  const G4String& theDaughterName1, const G4String& theDaughterName2,
  const G4String& theDaughterName3, const G4String& theDaughterName4,
  const G4String& theDaughterName5)
  : G4VDecayChannel("Phase Space", theParentName, theBR, theNumberOfDaughters, theDaughterName1,
                    theDaughterName2, theDaughterName3, theDaughterName4, theDaughterName5)
{}

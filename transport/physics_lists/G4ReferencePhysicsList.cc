/*
 * Sets verbosity and a default cut of 0.7 mm, then registers electromagnetic, decay, elastic and
 * inelastic physics. Derived lists add their own constructors after these four.
 */
#include "G4ReferencePhysicsList.hh"

#include "G4DecayPhysics.hh"
#include "G4EmStandardPhysics.hh"
#include "G4HadronElasticPhysics.hh"
#include "G4HadronInelasticPhysics.hh"
#include "G4SystemOfUnits.hh"

G4ReferencePhysicsList::G4ReferencePhysicsList(G4int verbose, const G4String& name) : fName(name)
{
  SetVerboseLevel(verbose);
  SetDefaultCutValue(0.7 * mm);
  RegisterPhysics(new G4EmStandardPhysics(verbose));
  RegisterPhysics(new G4DecayPhysics(verbose));
  RegisterPhysics(new G4HadronElasticPhysics(verbose));
  RegisterPhysics(new G4HadronInelasticPhysics(verbose));
}

/*
 * Registers one new G4VtkQt, which the base class then owns.
 */
#include "G4VisExecutive.hh"

#include "G4VtkQt.hh"

G4VisExecutive::G4VisExecutive(const G4String& verbosity) : G4VisManager(verbosity)
{}

void G4VisExecutive::RegisterGraphicsSystems()
{
  RegisterGraphicsSystem(new G4VtkQt);
}

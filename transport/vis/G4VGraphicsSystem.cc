/*
 * Stores a graphics system's names, description and functionality, and prints the system on one
 * line as name, nickname in brackets and description.
 */
#include "G4VGraphicsSystem.hh"

#include <ostream>

G4VGraphicsSystem::G4VGraphicsSystem(const G4String& name, const G4String& nickname,
                                     const G4String& description, Functionality functionality)
  : fName(name), fNickname(nickname), fDescription(description), fFunctionality(functionality)
{}

std::ostream& operator<<(std::ostream& os, const G4VGraphicsSystem& system)
{
  return os << system.GetName() << " (" << system.GetNickname() << "): " << system.GetDescription();
}

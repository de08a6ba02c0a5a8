/*
 * Provides the command that carries a directory's guidance and refuses to be applied.
 */
#include "G4UIdirectory.hh"

#include "G4UIcommandStatus.hh"

namespace
{
// "/gun" becomes "/gun/" and null becomes "/": the command tree takes a path as guidance only if
// it ends at a slash.
G4String DirectoryPath(const char* path)
{
  G4String text = path ? path : "";
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}
}  // namespace

G4UIdirectory::G4UIdirectory(const char* theCommandPath, G4bool commandsToBeBroadcasted)
  : G4UIcommand(DirectoryPath(theCommandPath).c_str(), nullptr, commandsToBeBroadcasted)
{}

G4UIdirectory::G4UIdirectory(const G4String& theCommandPath, G4bool commandsToBeBroadcasted)
  : G4UIdirectory(theCommandPath.c_str(), commandsToBeBroadcasted)
{}

// A directory is not something to apply.
G4int G4UIdirectory::DoIt(G4String) { return fCommandNotFound; }

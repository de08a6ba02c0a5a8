/*
 * Gives the messenger base class its behaviour when a subclass overrides nothing: a new value is
 * ignored and the current value reads as empty text. The string converters forward to G4UIcommand,
 * so messengers and commands share one text format. CreateDirectory must run before CreateCommand
 * is given a relative name, because it sets the prefix that CreateCommand puts in front.
 */
#include "G4UImessenger.hh"

#include "G4UIcommand.hh"
#include "G4UIdirectory.hh"

G4UImessenger::G4UImessenger(const G4String& path, const G4String& dsc,
                             G4bool commandsToBeBroadcasted)
{
  CreateDirectory(path, dsc, commandsToBeBroadcasted);
}

// A subclass destructor runs first, so the commands it deletes are gone before their directory is.
G4UImessenger::~G4UImessenger() { delete baseDir; }

G4String G4UImessenger::GetCurrentValue(G4UIcommand*) { return G4String(); }

void G4UImessenger::SetNewValue(G4UIcommand*, G4String) {}

G4String G4UImessenger::ItoS(G4int i) { return G4UIcommand::ConvertToString(i); }
G4String G4UImessenger::LtoS(G4long l) { return G4UIcommand::ConvertToString(l); }
G4String G4UImessenger::DtoS(G4double a) { return G4UIcommand::ConvertToString(a); }
G4String G4UImessenger::BtoS(G4bool b) { return G4UIcommand::ConvertToString(b); }
G4int G4UImessenger::StoI(const G4String& s) { return G4UIcommand::ConvertToInt(s.c_str()); }
G4long G4UImessenger::StoL(const G4String& s) { return G4UIcommand::ConvertToLongInt(s.c_str()); }
G4double G4UImessenger::StoD(const G4String& s) { return G4UIcommand::ConvertToDouble(s.c_str()); }
G4bool G4UImessenger::StoB(const G4String& s) { return G4UIcommand::ConvertToBool(s.c_str()); }

void G4UImessenger::CreateDirectory(const G4String& path, const G4String& dsc,
                                    G4bool commandsToBeBroadcasted)
{
  // The path gets a slash at both ends: "my/dir" becomes "/my/dir/", and an empty path becomes
  // just "/".
  G4String fullPath = path;
  if (fullPath.empty() || fullPath.front() != '/') fullPath.insert(fullPath.begin(), '/');
  if (fullPath.back() != '/') fullPath += '/';
  delete baseDir;
  baseDir = new G4UIdirectory(fullPath.c_str(), commandsToBeBroadcasted);
  baseDir->SetGuidance(dsc.c_str());
  // CreateCommand appends the command name directly, so the closing slash has to be part of this
  // prefix.
  baseDirName = fullPath;
  commandsShouldBeInMaster = !commandsToBeBroadcasted;
}

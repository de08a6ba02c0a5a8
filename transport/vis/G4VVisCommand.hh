#ifndef G4VVisCommand_hh
#define G4VVisCommand_hh

#include "G4UImessenger.hh"

class G4Scene;
class G4VViewer;
class G4ViewParameters;
class G4VisManager;

// What the /vis/ messengers share: the vis manager, failing a command with a
// code and a reason (nothing is changed then), and passing changes on to the
// viewers.
class G4VVisCommand : public G4UImessenger
{
public:
  explicit G4VVisCommand(G4VisManager* visManager) : fpVisManager(visManager) {}

protected:
  // The command reports code (1 for none given) and the message.
  static void Fail(G4UIcommand* command, G4int code, const G4String& message);
  // The current viewer or scene, or nullptr after failing the command.
  G4VViewer* CurrentViewer(G4UIcommand* command) const;
  G4Scene* CurrentScene(G4UIcommand* command) const;
  // The named viewer (short or full name), the current one for an empty
  // name; nullptr after failing the command.
  G4VViewer* ViewerNamed(G4UIcommand* command, const G4String& name) const;
  // Gives the viewer its new parameters and redraws it if it refreshes
  // automatically.
  void SetViewParameters(G4VViewer* viewer, const G4ViewParameters& vp) const;
  G4VisManager* fpVisManager;
};

#endif

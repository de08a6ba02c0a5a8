#ifndef G4UIQt_hh
#define G4UIQt_hh

#include <QObject>

#include "G4VBasicShell.hh"

// The Qt session base. It is at once a QObject, the manager's session and the
// destination of the kernel's output, from construction to destruction. It
// shows no window: a program derives from it and presents output and pauses
// with its own widgets. Without such overrides, output goes to the process's
// standard streams and a pause returns at once, as nobody could answer it.
class G4UIQt : public QObject, public G4VBasicShell
{
  Q_OBJECT

public:
  G4UIQt(int argc, char** argv);
  ~G4UIQt() override;

  // Runs the application's event loop, when there is an application.
  G4UIsession* SessionStart() override;
  void PauseSessionStart(const G4String& msg) override;

  G4int ReceiveG4debug(const G4String& aString) override;
  G4int ReceiveG4cout(const G4String& aString) override;
  G4int ReceiveG4cerr(const G4String& aString) override;

  int GetArgc() const { return fArgc; }
  char** GetArgv() const { return fArgv; }

private:
  int fArgc;
  char** fArgv;
};

#endif

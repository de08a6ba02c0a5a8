#ifndef G4UIsession_hh
#define G4UIsession_hh

#include "G4String.hh"
#include "G4Types.hh"
#include "G4coutDestination.hh"

// An interactive session: the manager hands it pauses, and as an output
// destination it may receive the kernel's text. A session that goes away
// stops being the manager's session.
class G4UIsession : public G4coutDestination
{
public:
  G4UIsession() = default;
  ~G4UIsession() override;
  G4UIsession(const G4UIsession&) = delete;
  G4UIsession& operator=(const G4UIsession&) = delete;

  // Runs the session's own loop; returns the session that takes over, if any.
  virtual G4UIsession* SessionStart() { return nullptr; }
  // Called from inside the paused kernel; the kernel resumes when it returns.
  virtual void PauseSessionStart(const G4String& msg);
};

#endif

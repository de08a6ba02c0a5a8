#ifndef G4VBasicShell_hh
#define G4VBasicShell_hh

#include "G4String.hh"
#include "G4UIsession.hh"

class G4UIcommandTree;

// A session that reads command lines: it keeps a current command directory
// against which relative paths are completed.
class G4VBasicShell : public G4UIsession
{
public:
  G4VBasicShell() = default;
  ~G4VBasicShell() override = default;

  const G4String& GetCurrentWorkingDirectory() const { return fCurrentDirectory; }
  // False, and nothing changes, when the directory does not exist.
  G4bool ChangeDirectory(const char* newDir);
  G4UIcommandTree* FindDirectory(const char* dirName) const;

  // "beamOn 10" in "/run/" becomes "/run/beamOn 10"; ".." climbs a level.
  G4String ModifyToFullPathCommand(const char* aCommandLine) const;

protected:
  G4String ModifyPath(const G4String& tempPath) const;

private:
  G4String fCurrentDirectory = "/";
};

#endif

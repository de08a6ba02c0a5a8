#ifndef G4UImanager_hh
#define G4UImanager_hh

#include <cstddef>
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "G4String.hh"
#include "G4Types.hh"
#include "G4UIcommandStatus.hh"
#include "G4UIsession.hh"
#include "globals.hh"

class G4UIcommand;
class G4UIcommandTree;
class G4UIcontrolMessenger;
class G4coutDestination;

// The command interpreter: owns the command tree, applies command lines,
// runs macro files, keeps the history and the aliases, and connects the
// kernel's pauses and output to the current session.
class G4UImanager
{
public:
  static G4UImanager* GetUIpointer();
  // The manager if it has been made; never makes it (for destructors).
  static G4UImanager* GetUIpointerIfExists();

  G4UImanager(const G4UImanager&) = delete;
  G4UImanager& operator=(const G4UImanager&) = delete;

  // Applies one command line and returns a G4UIcommandStatus code (see there
  // for the parameter index added to parameter failures); reasons go to G4cerr.
  // A line holding a control character is refused whole. An exception thrown
  // while the command runs is reported and gives 1, like a messenger's own
  // CommandFailed.
  G4int ApplyCommand(const char* aCmd);
  G4int ApplyCommand(const G4String& aCmd);
  // Why the last command applied from outside failed while it ran: the
  // description of the exception it threw or of its messenger's
  // CommandFailed; for a macro, that of its failing line. Empty when it
  // succeeded or was refused before it ran (its status says why). Read it
  // after a non-zero ApplyCommand, before applying the next command.
  const G4String& GetLastFailureDescription() const { return fLastFailure; }

  G4UIcommand* FindCommand(const char* aCmd);
  G4UIcommand* FindCommand(const G4String& aCmd);
  // What the command's messenger reports as current, or "" for no such command.
  G4String GetCurrentValues(const char* aCommand);

  void AddNewCommand(G4UIcommand* newCommand);
  void RemoveCommand(G4UIcommand* aCommand);
  G4UIcommandTree* GetTree() const { return fTree.get(); }
  void ListCommands(const char* direc);

  // Applies each line of the file (found along the macro path) and stops at
  // the first command that fails; comments are echoed at verbose level 2.
  void ExecuteMacroFile(const char* fileName);
  // Directories separated by ':' in which macro files are looked for.
  void SetMacroSearchPath(const G4String& path);
  const G4String& GetMacroSearchPath() const { return fMacroSearchPath; }
  G4String FindMacroPath(const G4String& fname) const;

  void SetSession(G4UIsession* value) { fSession = value; }
  G4UIsession* GetSession() const { return fSession; }
  // Routes G4cout and G4cerr; nullptr restores the process streams.
  void SetCoutDestination(G4coutDestination* destination);

  // Level 1 echoes every applied command, level 2 also macro comments.
  void SetVerboseLevel(G4int val) { fVerboseLevel = val; }
  G4int GetVerboseLevel() const { return fVerboseLevel; }

  // Commands that succeeded, oldest first, at most GetMaxHistSize of them.
  G4int GetNumberOfHistory() const { return static_cast<G4int>(fHistory.size()); }
  G4String GetPreviousCommand(G4int i) const;
  void SetMaxHistSize(G4int mx);
  G4int GetMaxHistSize() const { return fMaxHistSize; }
  // From now on, each command applied from outside a macro that succeeds is
  // written to the file.
  void StoreHistory(const char* fileName = "G4History.macro");
  void StoreHistory(G4bool historySwitch, const char* fileName = "G4History.macro");

  // "name value": {name} in later command lines stands for value.
  void SetAlias(const char* aliasLine);
  void RemoveAlias(const char* aliasName);
  void ListAlias();
  // The line with its aliases replaced; false when one is not defined or the
  // line would grow beyond kMaxCommandLength.
  G4bool SolveAlias(std::string_view line, G4String& solved) const;

  // The longest command line, aliases expanded, and the largest macro file
  // the manager takes: enough for any real use, and small enough that a
  // line built to be huge (an alias used many times, a macro of one endless
  // line) is refused before it costs memory.
  static constexpr std::size_t kMaxCommandLength = std::size_t(1) << 20;
  static constexpr std::uintmax_t kMaxMacroFileSize = std::uintmax_t(16) << 20;
  G4String SolveAlias(const char* aCmd);

  // Read by the run manager's event loop.
  void SetPauseAtBeginOfEvent(G4bool vl) { fPauseAtBeginOfEvent = vl; }
  G4bool GetPauseAtBeginOfEvent() const { return fPauseAtBeginOfEvent; }
  void SetPauseAtEndOfEvent(G4bool vl) { fPauseAtEndOfEvent = vl; }
  G4bool GetPauseAtEndOfEvent() const { return fPauseAtEndOfEvent; }

private:
  friend class G4UIcontrolMessenger;

  G4UImanager();
  ~G4UImanager();
  G4int ApplyLine(std::string_view line);
  G4int ApplyLineAtDepth(std::string_view line);
  // SolveAlias with the reason of a failure as a command status.
  G4int ExpandAliases(std::string_view line, G4String& solved) const;
  // The status of the macro's failing command, 0 when every line succeeded.
  G4int RunMacro(const G4String& fileName);

  std::unique_ptr<G4UIcommandTree> fTree;
  std::unique_ptr<G4UIcontrolMessenger> fControlMessenger;
  G4UIsession* fSession = nullptr;
  G4int fVerboseLevel = 0;
  std::deque<G4String> fHistory;
  G4int fMaxHistSize = 20;
  std::ofstream fHistoryFile;
  G4bool fSaveHistory = false;
  std::map<G4String, G4String, std::less<>> fAliases;
  G4String fMacroSearchPath;
  G4int fMacroDepth = 0;
  G4bool fPauseAtBeginOfEvent = false;
  G4bool fPauseAtEndOfEvent = false;
  // Commands applied while another runs (a macro's lines, commands a run
  // applies) are nested in it; only the outermost starts a new description.
  G4int fApplyDepth = 0;
  G4String fLastFailure;
};

#endif

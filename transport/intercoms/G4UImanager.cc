/*
 * Interprets command lines: checks them, replaces aliases, finds the command in the tree, runs it
 * and records it in the history. ApplyCommand and RunMacro both go through ApplyLine, and
 * /control/execute calls RunMacro from inside a command, so the whole path is recursive.
 * fApplyDepth and fMacroDepth count the nesting; the first decides when fLastFailure is cleared,
 * the second limits macros and keeps their lines out of the history file. The single manager is
 * made by the first call of GetUIpointer.
 */
#include "G4UImanager.hh"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "G4Exception.hh"
#include "G4StateManager.hh"
#include "G4UIcommand.hh"
#include "G4UIcommandTree.hh"
#include "G4UIcontrolMessenger.hh"
#include "G4UIparsing.hh"
#include "G4UIsession.hh"
#include "G4ios.hh"

namespace
{
// Null until GetUIpointer is first called; GetUIpointerIfExists returns it without creating
// anything.
G4UImanager* theManager = nullptr;

// A macro that executes itself would otherwise recurse until the stack ends.
constexpr G4int kMaxMacroDepth = 32;
// Aliases that name one another in a circle would otherwise expand forever.
constexpr G4int kMaxAliasExpansions = 100;

// A macro line's comment starts at a '#' that opens a word outside quotes.
std::string_view StripComment(std::string_view text)
{
  // In "/run/beamOn 10 # ten" the '#' follows a blank, so "/run/beamOn 10" remains; "a#b" and a
  // '#' between double quotes are kept. Testing for a blank is enough because RunMacro has already
  // turned tabs into blanks.
  G4bool inQuotes = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') inQuotes = !inQuotes;
    else if (text[i] == '#' && !inQuotes && (i == 0 || text[i - 1] == ' '))
      return G4UIparsing::Trim(text.substr(0, i));
  }
  return text;
}

G4bool RefuseOverlongLine(std::string_view line)
{
  if (line.size() <= G4UImanager::kMaxCommandLength) return false;
  G4cerr << "command refused: the line is " << line.size()
         << " characters long; a command line may hold at most " << G4UImanager::kMaxCommandLength
         << " characters" << G4endl;
  return true;
}

// Reads one line into text without ever holding more than maxLength
// characters of it, so that a file of one endless line costs no memory.
enum class MacroLine { Read, End, TooLong };
// A last line without a line break still counts as Read, and the next call gives End. After
// TooLong the stream stands in the middle of the line, so the caller must not read on.
MacroLine ReadMacroLine(std::istream& in, std::string& text, std::size_t maxLength)
{
  text.clear();
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    // Reading from the buffer directly does not set the stream's own end or error flags; only the
    // returned value tells how the read went.
    const auto c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) return text.empty() ? MacroLine::End : MacroLine::Read;
    if (c == '\n') return MacroLine::Read;
    // Tested after the line break, so a line of exactly maxLength characters is accepted.
    if (text.size() >= maxLength) return MacroLine::TooLong;
    text.push_back(static_cast<char>(c));
  }
}

G4bool RefuseControlCharacters(std::string_view line)
{
  if (!G4UIparsing::HasControlCharacter(line)) return false;
  G4cerr << "command refused: a command line may not hold control characters "
            "(line breaks, tabs, escapes)"
         << G4endl;
  return true;
}
}  // namespace

G4UImanager* G4UImanager::GetUIpointer()
{
  // Never deleted: commands owned by static objects leave the tree at exit.
  if (theManager == nullptr) {
    theManager = new G4UImanager();
    // The messenger is built only once theManager is set: a call of GetUIpointer during its
    // construction then finds this manager instead of making another.
    theManager->fControlMessenger = std::make_unique<G4UIcontrolMessenger>(theManager);
  }
  return theManager;
}

G4UImanager* G4UImanager::GetUIpointerIfExists() { return theManager; }

G4UImanager::G4UImanager() : fTree(std::make_unique<G4UIcommandTree>("/"))
{
  // The handler looks at fSession when a pause happens, so a session may be set later or be
  // absent. It holds this manager's address and must not be called after the manager is gone.
  G4StateManager::GetStateManager()->SetPauseHandler([this](const G4String& prompt) {
    if (fSession != nullptr) fSession->PauseSessionStart(prompt);
  });
}

G4UImanager::~G4UImanager() = default;

G4int G4UImanager::ApplyCommand(const char* aCmd)
{
  // Null is treated as an empty line, which gives fCommandNotFound without a message.
  return ApplyLine(aCmd ? std::string_view(aCmd) : std::string_view());
}

G4int G4UImanager::ApplyCommand(const G4String& aCmd) { return ApplyLine(aCmd); }

G4int G4UImanager::ApplyLine(std::string_view line)
{
  // Only the outermost command starts with a clean description. Lines of a macro run by
  // /control/execute are applied at depth 2 or more and leave their description for the outer
  // command to report.
  if (fApplyDepth == 0) fLastFailure.clear();
  struct DepthGuard
  {
    // The destructor lowers the count even when an exception leaves ApplyLine; a count left too
    // high would stop fLastFailure from being cleared.
    G4int& depth;
    explicit DepthGuard(G4int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } guard(fApplyDepth);
  const G4int status = ApplyLineAtDepth(line);
  // A nested command may have failed inside one that went through: its
  // description is no failure of this command.
  if (fApplyDepth == 1 && status == fCommandSucceeded) fLastFailure.clear();
  return status;
}

G4int G4UImanager::ApplyLineAtDepth(std::string_view line)
{
  if (RefuseOverlongLine(line) || RefuseControlCharacters(line)) return fParameterUnreadable;
  // Declared outside the block below because line becomes a view into it and is used until the end
  // of the method.
  G4String solved;
  if (line.find('{') != std::string_view::npos) {
    const G4int status = ExpandAliases(line, solved);
    if (status != fCommandSucceeded) return status;
    // An alias may come from the environment: check what it brought in.
    if (RefuseControlCharacters(solved)) return fParameterUnreadable;
    // No second length check is needed: ExpandAliases refuses a replacement that would pass the
    // limit.
    line = solved;
  }
  line = G4UIparsing::Trim(line);
  const std::size_t blank = line.find(' ');
  // For "/run/beamOn 10" the blank is at 11, giving the path "/run/beamOn" and the parameters
  // "10". Without a blank the whole line is the path.
  const std::string_view path = line.substr(0, blank);
  const std::string_view parameters =
    blank == std::string_view::npos ? std::string_view() : G4UIparsing::Trim(line.substr(blank));

  if (path.empty()) return fCommandNotFound;
  G4UIcommand* command = fTree->FindPath(path);
  if (command == nullptr) {
    G4cerr << "command <" << path << "> not found" << G4endl;
    return fCommandNotFound;
  }
  // A refused command is neither printed at a verbose level above 0 nor recorded.
  if (!command->IsAvailable()) {
    G4StateManager* states = G4StateManager::GetStateManager();
    G4cerr << path << " is not allowed while the kernel is in state <"
           << states->GetStateString(states->GetCurrentState()) << ">: command refused" << G4endl;
    return fIllegalApplicationState;
  }
  if (fVerboseLevel > 0) G4cout << line << G4endl;

  // Taken before the command runs, as the command may switch saving itself. When saving was off,
  // the /control/saveHistory that turns it on is thus not written.
  const G4bool wasSavingHistory = fSaveHistory;
  G4int status = fCommandSucceeded;
  // An exception of these two kinds becomes status 1, which is none of the G4UIcommandStatus
  // values, so a macro stops in the ordinary way and callers get a return value.
  try {
    status = command->DoIt(G4String(parameters));
  }
  catch (const G4FatalException& error) {
    // G4Exception has printed the report already.
    fLastFailure = error.Description();
    status = 1;
  }
  catch (const std::exception& error) {
    G4cerr << "command <" << line << "> failed: " << error.what() << G4endl;
    fLastFailure = error.what();
    status = 1;
  }
  // A command that fails because one it applied failed (a macro and its
  // line) keeps the more precise description of the inner one.
  if (status != fCommandSucceeded && fLastFailure.empty() && command->IfCommandFailed() != 0)
    fLastFailure = command->GetFailureDescription();
  if (status == fCommandSucceeded) {
    // Commands run by a macro are recorded here too, ahead of the /control/execute that ran them,
    // since a line is added when it completes. It is stored with its aliases replaced.
    fHistory.emplace_back(line);
    while (static_cast<G4int>(fHistory.size()) > fMaxHistSize) fHistory.pop_front();
    // A macro's lines run with fMacroDepth above 0 and are skipped. The outermost /control/execute
    // is written, as the depth is back at 0 by then; writing both would run the commands twice on
    // replay.
    if (wasSavingHistory && fSaveHistory && fMacroDepth == 0)
      fHistoryFile << line << std::endl;
  }
  return status;
}

// Parameters after the path are ignored, so a complete command line will do, but aliases are not
// replaced.
G4UIcommand* G4UImanager::FindCommand(const char* aCmd)
{
  std::string_view line = G4UIparsing::Trim(aCmd ? aCmd : "");
  return fTree->FindPath(line.substr(0, line.find(' ')));
}

G4UIcommand* G4UImanager::FindCommand(const G4String& aCmd) { return FindCommand(aCmd.c_str()); }

G4String G4UImanager::GetCurrentValues(const char* aCommand)
{
  G4UIcommand* command = FindCommand(aCommand);
  if (command == nullptr) {
    G4cerr << "command <" << (aCommand ? aCommand : "") << "> not found" << G4endl;
    return G4String();
  }
  return command->GetCurrentValue();
}

void G4UImanager::AddNewCommand(G4UIcommand* newCommand) { fTree->AddNewCommand(newCommand); }

void G4UImanager::RemoveCommand(G4UIcommand* aCommand) { fTree->RemoveCommand(aCommand); }

// Null means the root. Sub-directories are named but not entered.
void G4UImanager::ListCommands(const char* direc)
{
  G4UIcommandTree* tree = fTree->FindCommandTree(direc ? direc : "/");
  if (tree == nullptr) {
    G4cerr << "directory <" << (direc ? direc : "") << "> not found" << G4endl;
    return;
  }
  tree->ListCurrent();
}

// The status is dropped, so the caller learns of a failure only from the messages printed.
void G4UImanager::ExecuteMacroFile(const char* fileName)
{
  RunMacro(FindMacroPath(fileName ? fileName : ""));
}

G4int G4UImanager::RunMacro(const G4String& fileName)
{
  // Up to 32 macros may be open at once; the 33rd is refused before its file is touched.
  if (fMacroDepth >= kMaxMacroDepth) {
    G4cerr << "macro <" << fileName << "> not run: macros are nested more than "
           << kMaxMacroDepth << " deep (does a macro execute itself?)" << G4endl;
    return fIllegalApplicationState;
  }
  // Only a regular file ends: a device such as /dev/zero, a FIFO or a
  // directory would be read forever or look like an empty macro.
  const std::filesystem::path path(static_cast<const std::string&>(fileName));
  // With an error_code the filesystem calls report trouble by their result instead of throwing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    G4cerr << "cannot run macro <" << fileName << ">: "
           << (std::filesystem::exists(path, error) ? "not a regular file" : "no such file") << G4endl;
    return fParameterUnreadable;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // On failure file_size returns the largest possible number, so the error is tested first lest it
  // pass for a huge file.
  if (!error && size > kMaxMacroFileSize) {
    G4cerr << "cannot run macro <" << fileName << ">: it holds " << size
           << " bytes; a macro file may hold at most " << kMaxMacroFileSize << " bytes" << G4endl;
    return fParameterUnreadable;
  }
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    G4cerr << "cannot open macro file <" << fileName << ">" << G4endl;
    return fParameterUnreadable;
  }
  // Counts only macros whose file is open, and every return below lowers the count again.
  struct DepthGuard
  {
    G4int& depth;
    explicit DepthGuard(G4int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } guard(fMacroDepth);

  std::string text;
  G4int lineNumber = 0;
  for (;;) {
    // A line without a CR may therefore come through one character too long; if trimming does not
    // shorten it, ApplyLine refuses it.
    const MacroLine read = ReadMacroLine(in, text, kMaxCommandLength + 1);  // room for a CR
    if (read == MacroLine::End) break;
    // Blank lines and comments are counted as well, so the number in a message is the line's place
    // in the file.
    ++lineNumber;
    if (read == MacroLine::TooLong) {
      G4cerr << "macro <" << fileName << "> line " << lineNumber << " is longer than "
             << kMaxCommandLength
             << " characters, the most a command line may hold; the rest of the macro is not run"
             << G4endl;
      return fParameterUnreadable;
    }
    // Files written on other systems end lines with CR; tabs separate words.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // Done before the line is applied, because ApplyLine refuses tabs as control characters.
    for (char& c : text)
      if (c == '\t') c = ' ';
    std::string_view line = G4UIparsing::Trim(text);
    if (line.empty()) continue;
    if (line.front() == '#') {
      if (fVerboseLevel >= 2) G4cout << line << G4endl;
      continue;
    }
    // Cannot leave an empty line, since lines opening with '#' were dealt with above; an empty one
    // would fail with fCommandNotFound and end the macro.
    line = StripComment(line);
    const G4int status = ApplyLine(line);
    if (status != fCommandSucceeded) {
      G4cerr << "macro <" << fileName << "> line " << lineNumber << ": <" << line
             << "> failed with status " << status << "; the rest of the macro is not run"
             << G4endl;
      return status;
    }
  }
  return fCommandSucceeded;
}

void G4UImanager::SetMacroSearchPath(const G4String& path) { fMacroSearchPath = path; }

// With the search path "/a:/b", "run.mac" is tried as "/a/run.mac", then "/b/run.mac", and is
// otherwise returned unchanged. An absolute name skips the search.
G4String G4UImanager::FindMacroPath(const G4String& fname) const
{
  if (fname.empty() || fname.front() == '/') return fname;
  std::size_t start = 0;
  while (start <= fMacroSearchPath.size()) {
    std::size_t end = fMacroSearchPath.find(':', start);
    if (end == std::string::npos) end = fMacroSearchPath.size();
    std::string directory = fMacroSearchPath.substr(start, end - start);
    // Empty entries are skipped: with a slash added they would mean the root folder.
    if (!directory.empty()) {
      if (directory.back() != '/') directory += '/';
      std::error_code error;
      const std::string candidate = directory + fname;
      if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    start = end + 1;
  }
  return fname;
}

void G4UImanager::SetCoutDestination(G4coutDestination* destination)
{
  G4iosSetDestination(destination);
}

// Index 0 is the oldest command still kept, so indices shift once old entries are dropped.
G4String G4UImanager::GetPreviousCommand(G4int i) const
{
  if (i < 0 || i >= GetNumberOfHistory()) return G4String();
  return fHistory[static_cast<std::size_t>(i)];
}

void G4UImanager::SetMaxHistSize(G4int mx)
{
  // A negative size counts as 0, which keeps no history. Shrinking drops the oldest entries.
  fMaxHistSize = std::max(mx, 0);
  while (static_cast<G4int>(fHistory.size()) > fMaxHistSize) fHistory.pop_front();
}

void G4UImanager::StoreHistory(const char* fileName) { StoreHistory(true, fileName); }

void G4UImanager::StoreHistory(G4bool historySwitch, const char* fileName)
{
  if (fHistoryFile.is_open()) fHistoryFile.close();
  // Stays false until the new file is open, so a failed open leaves saving off, even if another
  // file was being written before.
  fSaveHistory = false;
  if (!historySwitch) return;
  const G4String name = (fileName && *fileName) ? fileName : "G4History.macro";
  // Anything the file held before is lost.
  fHistoryFile.open(name, std::ios::out | std::ios::trunc);
  if (!fHistoryFile) {
    G4cerr << "cannot open history file <" << name << "> for writing" << G4endl;
    return;
  }
  fSaveHistory = true;
}

void G4UImanager::SetAlias(const char* aliasLine)
{
  const std::string_view line = G4UIparsing::Trim(aliasLine ? aliasLine : "");
  const std::size_t blank = line.find(' ');
  const std::string_view name = line.substr(0, blank);
  std::string_view value =
    blank == std::string_view::npos ? std::string_view() : G4UIparsing::Trim(line.substr(blank));
  // Takes off one enclosing pair of quotes; the size test keeps a value that is a single quote
  // mark from counting as a pair.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (name.empty() || name.find_first_of("{}") != std::string_view::npos) {
    G4cerr << "alias name <" << name << "> is not valid" << G4endl;
    return;
  }
  // An existing alias of that name is overwritten.
  fAliases[G4String(name)] = G4String(value);
}

void G4UImanager::RemoveAlias(const char* aliasName)
{
  const std::string_view name = G4UIparsing::Trim(aliasName ? aliasName : "");
  const auto found = fAliases.find(name);
  if (found == fAliases.end()) {
    G4cerr << "alias <" << name << "> does not exist; command ignored" << G4endl;
    return;
  }
  fAliases.erase(found);
}

void G4UImanager::ListAlias()
{
  G4cout << "Alias list :" << G4endl;
  for (const auto& [name, value] : fAliases) G4cout << "  " << name << " : " << value << G4endl;
}

// Replaces the leftmost {name} and searches again from the start, so values may contain aliases
// themselves. Braces do not nest: "{a{b}}" asks for "a{b".
G4int G4UImanager::ExpandAliases(std::string_view line, G4String& solved) const
{
  solved.assign(line.data(), line.size());
  for (G4int expansions = 0;; ++expansions) {
    const std::size_t open = solved.find('{');
    if (open == std::string::npos) return fCommandSucceeded;
    const std::size_t close = solved.find('}', open + 1);
    // An opening brace without a closing one is ordinary text and stays in the line.
    if (close == std::string::npos) return fCommandSucceeded;
    // The limit counts all replacements in a line, not just circular ones: 100 are made, and a
    // further one is refused.
    if (expansions >= kMaxAliasExpansions) {
      G4cerr << "aliases in <" << line << "> do not resolve (do they name one another?)"
             << G4endl;
      return fAliasNotFound;
    }
    const std::string_view name = std::string_view(solved).substr(open + 1, close - open - 1);
    const auto found = fAliases.find(name);
    if (found == fAliases.end()) {
      G4cerr << "alias <" << name << "> not found; command ignored" << G4endl;
      return fAliasNotFound;
    }
    // Looked at before the replacement allocates: an alias used many times
    // over would otherwise build a line of gigabytes.
    const std::size_t grown = solved.size() - (close - open + 1) + found->second.size();
    if (grown > kMaxCommandLength) {
      G4cerr << "command refused: with its aliases replaced the line would be longer than "
             << kMaxCommandLength << " characters, the most a command line may hold" << G4endl;
      return fParameterUnreadable;
    }
    // Changes the text that name points into, so name must not be used after this.
    solved.replace(open, close - open + 1, found->second);
  }
}

// After a failure, solved holds the line as far as it had been expanded.
G4bool G4UImanager::SolveAlias(std::string_view line, G4String& solved) const
{
  return ExpandAliases(line, solved) == fCommandSucceeded;
}

// Gives an empty string on failure, which cannot be told from an empty line; the overload above
// returns the outcome separately.
G4String G4UImanager::SolveAlias(const char* aCmd)
{
  G4String solved;
  if (!SolveAlias(aCmd ? aCmd : "", solved)) return G4String();
  return solved;
}

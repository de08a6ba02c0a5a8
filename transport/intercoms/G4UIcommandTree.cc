/*
 * Files commands in a tree of directories, one object per directory, and finds, removes and lists
 * them by full path. AddNewCommand, RemoveCommand, FindPath and FindCommandTree share one scheme:
 * take the own path off the front, look for the next slash in what is left, and either deal with
 * the rest here or pass the whole path to the sub-directory ending at that slash. Sub-directories
 * appear when a first command needs them and go when a removal leaves them empty. Commands are
 * held as plain pointers, so one has to be removed before it is destroyed.
 */
#include "G4UIcommandTree.hh"

#include "G4Exception.hh"
#include "G4UIcommand.hh"
#include "G4ios.hh"

namespace
{
G4bool StartsWith(std::string_view text, std::string_view prefix)
{
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

// A null or empty path gives the root; "/run" is stored as "/run/".
G4UIcommandTree::G4UIcommandTree(const char* thePathName) : fPath(thePathName ? thePathName : "/")
{
  // The closing slash keeps prefix tests honest: "/run/" does not match "/runner/x", whereas
  // "/run" would.
  if (fPath.empty() || fPath.back() != '/') fPath += '/';
}

G4UIcommandTree::~G4UIcommandTree() = default;

void G4UIcommandTree::AddNewCommand(G4UIcommand* newCommand, G4bool workerThreadOnly)
{
  if (newCommand == nullptr) return;
  const G4String& path = newCommand->GetCommandPath();
  // A path outside this directory is ignored without a message.
  if (!StartsWith(path, fPath)) return;
  const std::string_view remaining = std::string_view(path).substr(fPath.size());

  const auto refuse = [&path]() {
    G4ExceptionDescription ed;
    ed << "command <" << path << "> already exists; the new one is not added";
    G4Exception("G4UIcommandTree::AddNewCommand", "UIcommandTree001", JustWarning, ed);
  };

  // Nothing left means the path is this directory's own, so the command supplies its guidance.
  // Adding the same object twice does no harm; a different one is refused.
  if (remaining.empty()) {
    if (fGuidance != nullptr && fGuidance != newCommand) {
      refuse();
      return;
    }
    fGuidance = newCommand;
    return;
  }
  const std::size_t slash = remaining.find('/');
  if (slash == std::string_view::npos) {
    for (const G4UIcommand* command : fCommands) {
      if (command->GetCommandName() == remaining) {
        if (command != newCommand) refuse();
        return;
      }
    }
    fCommands.push_back(newCommand);
    return;
  }
  // The sub-directory's path includes its slash. At the root, "/run/beamOn" leaves "run/beamOn"
  // with the slash at 3, so the first 1 + 3 + 1 characters give "/run/".
  const std::string_view subPath = std::string_view(path).substr(0, fPath.size() + slash + 1);
  for (const auto& tree : fTrees) {
    if (tree->GetPathName() == subPath) {
      tree->AddNewCommand(newCommand, workerThreadOnly);
      return;
    }
  }
  // The directory need not have been announced: it is made here without guidance, which a later
  // directory command can still supply. The copy into a std::string is needed because a
  // string_view does not end with a null character.
  fTrees.push_back(std::make_unique<G4UIcommandTree>(std::string(subPath).c_str()));
  fTrees.back()->AddNewCommand(newCommand, workerThreadOnly);
}

// Matches by pointer, not by path, so removing a refused duplicate leaves the registered command
// in place. The path is read from the command, which must therefore still be intact.
void G4UIcommandTree::RemoveCommand(G4UIcommand* aCommand, G4bool workerThreadOnly)
{
  if (aCommand == nullptr) return;
  const G4String& path = aCommand->GetCommandPath();
  if (!StartsWith(path, fPath)) return;
  const std::string_view remaining = std::string_view(path).substr(fPath.size());
  if (remaining.empty()) {
    if (fGuidance == aCommand) fGuidance = nullptr;
    return;
  }
  const std::size_t slash = remaining.find('/');
  if (slash == std::string_view::npos) {
    for (auto it = fCommands.begin(); it != fCommands.end(); ++it) {
      if (*it == aCommand) {
        fCommands.erase(it);
        return;
      }
    }
    return;
  }
  const std::string_view subPath = std::string_view(path).substr(0, fPath.size() + slash + 1);
  for (auto it = fTrees.begin(); it != fTrees.end(); ++it) {
    if ((*it)->GetPathName() == subPath) {
      (*it)->RemoveCommand(aCommand, workerThreadOnly);
      // Checked on the way back up, so a chain of directories emptied by one removal disappears
      // level by level. The erase invalidates the iterator, hence the immediate return.
      if ((*it)->IsEmpty()) fTrees.erase(it);
      return;
    }
  }
}

G4UIcommand* G4UIcommandTree::FindPath(const char* commandPath) const
{
  return FindPath(std::string_view(commandPath ? commandPath : ""));
}

G4UIcommand* G4UIcommandTree::FindPath(std::string_view commandPath) const
{
  if (!StartsWith(commandPath, fPath)) return nullptr;
  const std::string_view remaining = commandPath.substr(fPath.size());
  const std::size_t slash = remaining.find('/');
  if (slash == std::string_view::npos) {
    // A directory's path finds no command, even if the directory has guidance.
    if (remaining.empty()) return nullptr;
    for (G4UIcommand* command : fCommands)
      if (command->GetCommandName() == remaining) return command;
    return nullptr;
  }
  const std::string_view subPath = commandPath.substr(0, fPath.size() + slash + 1);
  for (const auto& tree : fTrees)
    if (tree->GetPathName() == subPath) return tree->FindPath(commandPath);
  return nullptr;
}

G4UIcommandTree* G4UIcommandTree::FindCommandTree(const char* commandPath)
{
  std::string path = commandPath ? commandPath : "";
  if (path.empty() || path.back() != '/') path += '/';
  if (path == fPath) return this;
  if (!StartsWith(path, fPath)) return nullptr;
  // The search cannot fail: the path is longer than fPath here, starts with it and ends with a
  // slash.
  const std::size_t slash = path.find('/', fPath.size());
  const std::string_view subPath = std::string_view(path).substr(0, slash + 1);
  for (const auto& tree : fTrees)
    if (tree->GetPathName() == subPath) return tree->FindCommandTree(path.c_str());
  return nullptr;
}

G4UIcommandTree* G4UIcommandTree::GetTree(G4int i)
{
  if (i < 1 || i > GetTreeEntry()) return nullptr;
  return fTrees[static_cast<std::size_t>(i - 1)].get();
}

// Compares the text as given, so "/run" does not find "/run/"; FindCommandTree adds the slash.
G4UIcommandTree* G4UIcommandTree::GetTree(const char* comNameC)
{
  const std::string_view name = comNameC ? comNameC : "";
  for (const auto& tree : fTrees)
    if (tree->GetPathName() == name) return tree.get();
  return nullptr;
}

G4UIcommand* G4UIcommandTree::GetCommand(G4int i)
{
  if (i < 1 || i > GetCommandEntry()) return nullptr;
  return fCommands[static_cast<std::size_t>(i - 1)];
}

G4String G4UIcommandTree::GetTitle() const
{
  return fGuidance ? fGuidance->GetTitle() : G4String("(no description)");
}

void G4UIcommandTree::ListHeading() const
{
  G4cout << fPath << G4endl;
  if (fGuidance == nullptr) return;
  for (std::size_t i = 0; i < fGuidance->GetGuidanceEntries(); ++i)
    G4cout << "  " << fGuidance->GetGuidanceLine(static_cast<G4int>(i)) << G4endl;
}

void G4UIcommandTree::ListCurrent() const
{
  ListHeading();
  if (!fTrees.empty()) G4cout << "directories:" << G4endl;
  for (const auto& tree : fTrees)
    G4cout << "  " << tree->GetPathName() << "  - " << tree->GetTitle() << G4endl;
  if (!fCommands.empty()) G4cout << "commands:" << G4endl;
  for (const G4UIcommand* command : fCommands)
    G4cout << "  " << command->GetCommandName() << "  - " << command->GetTitle() << G4endl;
}

void G4UIcommandTree::ListCurrentWithNum() const
{
  ListHeading();
  // One count runs through both lists: with 2 directories the first command is number 3, and
  // GetCommand wants that number less GetTreeEntry().
  G4int n = 0;
  if (!fTrees.empty()) G4cout << "directories:" << G4endl;
  for (const auto& tree : fTrees)
    G4cout << "  " << ++n << ") " << tree->GetPathName() << "  - " << tree->GetTitle() << G4endl;
  if (!fCommands.empty()) G4cout << "commands:" << G4endl;
  for (const G4UIcommand* command : fCommands)
    G4cout << "  " << ++n << ") " << command->GetCommandName() << "  - " << command->GetTitle()
           << G4endl;
}

void G4UIcommandTree::List() const
{
  ListCurrent();
  for (G4UIcommand* command : fCommands) command->List();
  for (const auto& tree : fTrees) tree->List();
}

#ifndef G4UIcommandTree_hh
#define G4UIcommandTree_hh

#include <memory>
#include <string_view>
#include <vector>

#include "G4String.hh"
#include "G4Types.hh"

class G4UIcommand;

// One directory of the command tree ("/", "/run/", "/vis/viewer/"): its
// commands and sub-directories in the order they were made, and the
// directory command that gives its guidance. Indices are 1-based, as callers
// of the toolkit count them. The tree does not own the commands.
class G4UIcommandTree
{
public:
  G4UIcommandTree() : G4UIcommandTree("/") {}
  explicit G4UIcommandTree(const char* thePathName);
  ~G4UIcommandTree();
  G4UIcommandTree(const G4UIcommandTree&) = delete;
  G4UIcommandTree& operator=(const G4UIcommandTree&) = delete;

  G4bool operator==(const G4UIcommandTree& right) const { return fPath == right.fPath; }
  G4bool operator!=(const G4UIcommandTree& right) const { return fPath != right.fPath; }

  // A second command with a path already in the tree is refused with a warning.
  void AddNewCommand(G4UIcommand* newCommand, G4bool workerThreadOnly = false);
  // Empty directories left behind disappear with it.
  void RemoveCommand(G4UIcommand* aCommand, G4bool workerThreadOnly = false);

  // The command at a full path ("/run/beamOn"), or nullptr.
  G4UIcommand* FindPath(const char* commandPath) const;
  G4UIcommand* FindPath(std::string_view commandPath) const;
  // The directory at a full path ("/run/" or "/run"), searched at any depth.
  G4UIcommandTree* FindCommandTree(const char* commandPath);

  const G4String& GetPathName() const { return fPath; }
  G4int GetTreeEntry() const { return static_cast<G4int>(fTrees.size()); }
  G4int GetCommandEntry() const { return static_cast<G4int>(fCommands.size()); }
  // 1-based; nullptr out of range.
  G4UIcommandTree* GetTree(G4int i);
  // The direct sub-directory with this full path, or nullptr.
  G4UIcommandTree* GetTree(const char* comNameC);
  // 1-based; nullptr out of range.
  G4UIcommand* GetCommand(G4int i);
  G4UIcommand* GetGuidance() const { return fGuidance; }
  G4String GetTitle() const;

  // This directory: guidance, sub-directories, commands.
  void ListCurrent() const;
  void ListCurrentWithNum() const;
  // This directory and everything below, with every command's description.
  void List() const;

  G4bool IsEmpty() const { return fCommands.empty() && fTrees.empty() && fGuidance == nullptr; }

private:
  // The directory's path and its guidance, the top of both listings.
  void ListHeading() const;

  G4String fPath;
  std::vector<G4UIcommand*> fCommands;
  std::vector<std::unique_ptr<G4UIcommandTree>> fTrees;
  G4UIcommand* fGuidance = nullptr;
};

#endif

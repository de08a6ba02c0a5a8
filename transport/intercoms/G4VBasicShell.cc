/*
 * Completes relative command paths against a current directory through ModifyPath, and moves that
 * directory only once the command tree confirms the target.
 */
#include "G4VBasicShell.hh"

#include "G4UIcommandTree.hh"
#include "G4UImanager.hh"

#include <string>
#include <vector>

G4bool G4VBasicShell::ChangeDirectory(const char* newDir)
{
  G4String target = ModifyPath(newDir ? newDir : "/");
  // The stored directory must end in a slash, because ModifyPath joins a relative path straight
  // onto it.
  if (target.back() != '/') target += '/';
  if (FindDirectory(target.c_str()) == nullptr) return false;
  fCurrentDirectory = target;
  return true;
}

G4UIcommandTree* G4VBasicShell::FindDirectory(const char* dirName) const
{
  G4String target = ModifyPath(dirName ? dirName : "/");
  return G4UImanager::GetUIpointer()->GetTree()->FindCommandTree(target.c_str());
}

G4String G4VBasicShell::ModifyToFullPathCommand(const char* aCommandLine) const
{
  const G4String line = aCommandLine ? aCommandLine : "";
  if (line.empty() || line.front() == '/') return line;
  // Only the text before the first blank is treated as a path; arguments such as ../file keep
  // their dots.
  const std::size_t blank = line.find(' ');
  const G4String path = line.substr(0, blank);
  const G4String rest = blank == std::string::npos ? G4String() : G4String(line.substr(blank));
  return ModifyPath(path) + rest;
}

// Splits at slashes and rebuilds the path: ../gun/./list in /run/ is joined to /run/../gun/./list
// and gives /gun/list. At the root a further .. is ignored, and repeated slashes collapse.
G4String G4VBasicShell::ModifyPath(const G4String& tempPath) const
{
  const G4String joined = (!tempPath.empty() && tempPath.front() == '/')
                            ? tempPath
                            : G4String(fCurrentDirectory + tempPath);
  // Resolve "." and ".." part by part.
  std::vector<std::string> parts;
  std::size_t start = 1;
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string part = joined.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    }
    else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  G4String result = "/";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    result += parts[i];
    if (i + 1 < parts.size()) result += '/';
  }
  if (!parts.empty() && !joined.empty() && joined.back() == '/') result += '/';
  return result;
}

/*
 * Splits a detector's name into directory and short name, drops steps while the detector is
 * inactive, and asks G4SDManager for collection identifiers.
 */
#include "G4VSensitiveDetector.hh"

#include "G4SDManager.hh"

G4VSensitiveDetector::G4VSensitiveDetector(const G4String& name)
{
  // A name may carry a directory ("/calo/layer"): the last part is the name.
  const auto slash = name.find_last_of('/');
  if (slash == std::string::npos) {
    SensitiveDetectorName = name;
    thePathName = "/";
  }
  else {
    SensitiveDetectorName = name.substr(slash + 1);
    // Both "/calo/layer" and "calo/layer" give the path "/calo/" and the name "layer".
    thePathName = name.substr(0, slash + 1);
    if (thePathName.empty() || thePathName.front() != '/') thePathName.insert(0, "/");
  }
  fullPathName = thePathName + SensitiveDetectorName;
}

G4bool G4VSensitiveDetector::Hit(G4Step* step)
{
  if (!active) return false;
  return ProcessHits(step, nullptr);
}

G4int G4VSensitiveDetector::GetCollectionID(G4int i)
{
  if (i < 0 || i >= GetNumberOfCollections()) return -1;
  // Qualified with the detector's name, so that detectors may share a collection name.
  return G4SDManager::GetSDMpointer()->GetCollectionID(SensitiveDetectorName + "/" +
                                                       collectionName[static_cast<std::size_t>(i)]);
}

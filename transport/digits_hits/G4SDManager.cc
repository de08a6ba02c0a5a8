/*
 * Registers sensitive detectors, numbers their collections and calls the active detectors around
 * each event. A collection's identifier is its index in fCollections; entries are only appended,
 * so an identifier stays valid as more detectors arrive. PrepareNewEvent sizes the event's table
 * from that list and passes it to the detectors, and TerminateCurrentEvent passes them the table
 * again at the end. A detector must have its collection names in place before it is registered,
 * because they are read only then.
 */
#include "G4SDManager.hh"

#include "G4Exception.hh"
#include "G4HCofThisEvent.hh"
#include "G4VSensitiveDetector.hh"
#include "G4ios.hh"

namespace
{
// Returns a reference so that GetSDMpointer can fill in the pointer, while GetSDMpointerIfExist
// only reads it and may return null.
G4SDManager*& instancePointer()
{
  static G4SDManager* instance = nullptr;
  return instance;
}
}  // namespace

G4SDManager* G4SDManager::GetSDMpointer()
{
  G4SDManager*& instance = instancePointer();
  if (instance == nullptr) instance = new G4SDManager;
  return instance;
}

G4SDManager* G4SDManager::GetSDMpointerIfExist() { return instancePointer(); }

G4SDManager::~G4SDManager()
{
  for (G4VSensitiveDetector* d : fDetectors) delete d;
}

// Registering the same object twice is silently ignored. A refused detector is not stored, so the
// manager does not delete it.
void G4SDManager::AddNewDetector(G4VSensitiveDetector* detector)
{
  if (detector == nullptr) return;
  for (const G4VSensitiveDetector* d : fDetectors) {
    if (d == detector) return;
    if (d->GetFullPathName() == detector->GetFullPathName()) {
      G4ExceptionDescription ed;
      ed << "A sensitive detector named " << detector->GetFullPathName()
         << " already exists; the new one is not registered.";
      G4Exception("G4SDManager::AddNewDetector", "DetSD0001", JustWarning, ed);
      return;
    }
  }
  fDetectors.push_back(detector);
  for (G4int i = 0; i < detector->GetNumberOfCollections(); ++i)
    fCollections.push_back({detector->GetName(), detector->GetCollectionName(i)});
  if (fVerbose > 0)
    G4cout << "New sensitive detector <" << detector->GetName() << "> is registered." << G4endl;
}

G4VSensitiveDetector* G4SDManager::FindSensitiveDetector(const G4String& name, G4bool warning) const
{
  for (G4VSensitiveDetector* d : fDetectors)
    if (d->GetName() == name || d->GetFullPathName() == name) return d;
  if (warning)
    G4cout << "FindSensitiveDetector: no detector is called <" << name << ">." << G4endl;
  return nullptr;
}

// Splits at the last slash and keeps only the last part of the detector's path: "/calo/layer/hits"
// looks for collection "hits" of detector "layer". Returns -1 if nothing matches, and -2 if a bare
// name fits more than one collection.
G4int G4SDManager::GetCollectionID(const G4String& collectionName) const
{
  const auto slash = collectionName.find_last_of('/');
  if (slash != std::string::npos) {
    G4String detector = collectionName.substr(0, slash);
    const G4String name = collectionName.substr(slash + 1);
    const auto lead = detector.find_last_of('/');
    if (lead != std::string::npos) detector = detector.substr(lead + 1);
    for (std::size_t i = 0; i < fCollections.size(); ++i)
      if (fCollections[i].detector == detector && fCollections[i].name == name)
        return static_cast<G4int>(i);
    return -1;
  }
  G4int found = -1;
  for (std::size_t i = 0; i < fCollections.size(); ++i) {
    if (fCollections[i].name != collectionName) continue;
    if (found >= 0) return -2;  // ambiguous: the caller must name the detector
    found = static_cast<G4int>(i);
  }
  return found;
}

void G4SDManager::Activate(const G4String& detectorName, G4bool activeFlag)
{
  // The name "/" stands for all detectors.
  for (G4VSensitiveDetector* d : fDetectors)
    if (detectorName == "/" || d->GetName() == detectorName ||
        d->GetFullPathName() == detectorName)
      d->Activate(activeFlag);
}

void G4SDManager::ListTree() const
{
  for (const G4VSensitiveDetector* d : fDetectors)
    G4cout << d->GetFullPathName() << (d->isActive() ? "   *** Active " : "   *** Inactive ")
           << G4endl;
}

G4HCofThisEvent* G4SDManager::PrepareNewEvent()
{
  // The manager keeps no pointer to the new table, so it belongs to the caller.
  auto* hce = new G4HCofThisEvent(GetCollectionCapacity());
  for (G4VSensitiveDetector* d : fDetectors)
    if (d->isActive()) d->Initialize(hce);
  return hce;
}

void G4SDManager::TerminateCurrentEvent(G4HCofThisEvent* hce)
{
  for (G4VSensitiveDetector* d : fDetectors)
    if (d->isActive()) d->EndOfEvent(hce);
}

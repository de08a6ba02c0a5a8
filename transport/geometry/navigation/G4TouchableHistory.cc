/*
 * Answers questions about a place in the geometry from a private copy of the navigation history,
 * so the answers hold while the navigator moves on. A depth is first turned into an absolute
 * level, which then supplies the transform, volume, solid or copy number. The frame at depth 0 is
 * cached behind fTopFrameKnown, so code that changes the history must clear that flag.
 */
#include "G4TouchableHistory.hh"

#include "G4Allocator.hh"
#include "G4LogicalVolume.hh"
#include "G4VPhysicalVolume.hh"

namespace
{
G4Allocator<G4TouchableHistory>& Pool()
{
  // Never destroyed: touchables may be released during static destruction.
  static auto* pool = new G4Allocator<G4TouchableHistory>;
  return *pool;
}
}  // namespace

void* G4TouchableHistory::operator new(std::size_t size)
{
  // A derived class of another size would not fit the pool's slots, so it goes to the global heap.
  // The delete below repeats the test, which sends a block back where it came from.
  if (size != sizeof(G4TouchableHistory)) return ::operator new(size);
  return Pool().MallocSingle();
}

void G4TouchableHistory::operator delete(void* p, std::size_t size)
{
  if (size != sizeof(G4TouchableHistory)) {
    ::operator delete(p);
    return;
  }
  Pool().FreeSingle(static_cast<G4TouchableHistory*>(p));
}

// The pointer leads into this very object, so the base class leaves it out of a copy: a copied
// touchable starts with null there and KeptHistory() falls back on the virtual call.
G4TouchableHistory::G4TouchableHistory() { fKeptHistory = &fHistory; }

G4TouchableHistory::G4TouchableHistory(const G4NavigationHistory& history) : fHistory(history)
{
  fKeptHistory = &fHistory;
}

void G4TouchableHistory::UpdateTopFrame() const
{
  const G4AffineTransform& toLocal = fHistory.GetTopTransform();
  fTranslation = toLocal.InverseNetTranslation();
  fRotation = toLocal.InverseNetRotation();
  fTopFrameKnown = true;
}

G4int G4TouchableHistory::LevelOf(G4int depth) const
{
  // With a history depth of 3, depth 1 gives level 2 and depth 4 gives -1. A negative depth would
  // point past the deepest level, hence its own test.
  const G4int level = fHistory.GetDepth() - depth;
  return (depth < 0 || level < 0) ? -1 : level;
}

const G4ThreeVector& G4TouchableHistory::GetTranslation(G4int depth) const
{
  if (depth == 0) {
    if (!fTopFrameKnown) UpdateTopFrame();
    return fTranslation;
  }
  // Depths other than 0 share one scratch value: the next such call overwrites what an earlier
  // returned reference shows.
  const G4int level = LevelOf(depth);
  fScratchTranslation =
    level < 0 ? G4ThreeVector() : fHistory.GetTransform(level).InverseNetTranslation();
  return fScratchTranslation;
}

const G4RotationMatrix* G4TouchableHistory::GetRotation(G4int depth) const
{
  if (depth == 0) {
    if (!fTopFrameKnown) UpdateTopFrame();
    return &*fRotation;
  }
  const G4int level = LevelOf(depth);
  fScratchRotation =
    level < 0 ? G4RotationMatrix() : fHistory.GetTransform(level).InverseNetRotation();
  return &*fScratchRotation;
}

G4VPhysicalVolume* G4TouchableHistory::GetVolume(G4int depth) const
{
  const G4int level = LevelOf(depth);
  if (level < 0) return nullptr;
  const G4NavigationLevel& entry = fHistory.GetLevel(level);
  G4VPhysicalVolume* pv = entry.GetPhysicalVolume();
  if (pv != nullptr && entry.GetVolumeType() != kNormal) {
    // The shared volume may have moved on to another copy since.
    pv->SetCopyNo(entry.GetReplicaNo());
    G4LogicalVolume* logical = pv->GetLogicalVolume();
    if (entry.GetMaterial() != nullptr) logical->UpdateMaterial(entry.GetMaterial());
    if (entry.GetSolid() != nullptr) logical->SetSolid(entry.GetSolid());
  }
  return pv;
}

G4VSolid* G4TouchableHistory::GetSolid(G4int depth) const
{
  const G4int level = LevelOf(depth);
  if (level < 0) return nullptr;
  const G4NavigationLevel& entry = fHistory.GetLevel(level);
  // Unlike GetVolume(), this prefers the level's own solid without writing anything to the shared
  // volume.
  if (entry.GetSolid() != nullptr) return entry.GetSolid();
  G4VPhysicalVolume* pv = entry.GetPhysicalVolume();
  return pv != nullptr ? pv->GetLogicalVolume()->GetSolid() : nullptr;
}

G4int G4TouchableHistory::GetReplicaNumber(G4int depth) const
{
  const G4int level = LevelOf(depth);
  return level < 0 ? -1 : fHistory.GetReplicaNo(level);
}

G4int G4TouchableHistory::MoveUpHistory(G4int num_levels)
{
  if (num_levels > 0) {
    fHistory.BackLevel(num_levels);
    fTopFrameKnown = false;
    fNavigatorChain = 0;
  }
  return fHistory.GetDepth();
}

void G4TouchableHistory::UpdateYourself(G4VPhysicalVolume* pPhysVol, const G4NavigationHistory* history)
{
  fNavigatorChain = 0;
  if (history != nullptr) fHistory = *history;
  if (pPhysVol == nullptr) {
    // Outside the world.
    fHistory.SetFirstEntry(nullptr);
  }
  fTopFrameKnown = false;
}

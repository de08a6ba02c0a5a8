/*
 * Keeps the stack of volumes from the world down to the current one, each level with its transform
 * from the global frame. The first levels live in a fixed inline array and deeper ones in
 * fOverflow, and fCount tells how many are in use. NewLevel builds on the transform at the top, so
 * levels must be entered from the outside in.
 */
#include "G4NavigationHistory.hh"

#include <cstring>
#include <ostream>

#include "G4VPhysicalVolume.hh"

G4NavigationHistory::G4NavigationHistory() { SetFirstEntry(nullptr); }


G4NavigationHistory& G4NavigationHistory::operator=(const G4NavigationHistory& h)
{
  if (this == &h) return *this;
  const G4int inlineCount = h.fCount < kInlineLevels ? h.fCount : kInlineLevels;
  // One block copy of the levels in use (touchables copy a history at every
  // change of volume).
  std::memcpy(static_cast<void*>(fInline.level), static_cast<const void*>(h.fInline.level),
              static_cast<std::size_t>(inlineCount) * sizeof(G4NavigationLevel));
  // The source's overflow may hold stale levels past its depth, so only those in use are taken;
  // when it has none in use, the target's old ones are dropped.
  if (h.fCount > kInlineLevels || !fOverflow.empty())
    fOverflow.assign(h.fOverflow.begin(),
                     h.fOverflow.begin() + (h.fCount > kInlineLevels ? h.fCount - kInlineLevels : 0));
  fCount = h.fCount;
  SetTop();
  return *this;
}

void G4NavigationHistory::PushOverflow(const G4NavigationLevel& level)
{
  // fCount is the index of the level being added, so the level at index kInlineLevels goes to slot
  // 0. Slots left from an earlier, deeper descent are overwritten before the vector grows.
  const std::size_t index = static_cast<std::size_t>(fCount - kInlineLevels);
  if (index < fOverflow.size()) fOverflow[index] = level;
  else fOverflow.push_back(level);
}

// Starts over with one level; a null volume gets the identity transform and copy number -1.
void G4NavigationHistory::SetFirstEntry(G4VPhysicalVolume* pNewMother)
{
  fCount = 0;
  G4AffineTransform toLocal;
  G4int copyNo = -1;
  if (pNewMother != nullptr) {
    // A world placed away from the origin: its frame is where it lies.
    toLocal = G4AffineTransform(pNewMother->GetRotation(), pNewMother->GetTranslation()).Inverse();
    copyNo = pNewMother->GetCopyNo();
  }
  Push(G4NavigationLevel(pNewMother, toLocal, kNormal, copyNo));
}

void G4NavigationHistory::NewLevel(G4VPhysicalVolume* pNewMother, EVolume vType, G4int nReplica)
{
  // Mother's frame to the daughter's: R (p - t), R the frame rotation.
  const G4AffineTransform relative(pNewMother->GetRotation(), pNewMother->GetTranslation());
  G4AffineTransform toLocal;
  // With a mother frame shifted to z = 100 and a daughter at z = 20 inside it, the global z = 125
  // becomes 25, then 5.
  if (fCount > 0) toLocal.InverseProduct(GetTopTransform(), relative);
  else toLocal = relative.Inverse();
  if (vType == kNormal && nReplica == -1) nReplica = pNewMother->GetCopyNo();
  Push(G4NavigationLevel(pNewMother, toLocal, vType, nReplica));
}

void G4NavigationHistory::BackLevel(G4int n)
{
  for (G4int i = 0; i < n; ++i) BackLevel();
}

void G4NavigationHistory::Clear()
{
  fOverflow.clear();
  SetFirstEntry(nullptr);
}

std::ostream& operator<<(std::ostream& os, const G4NavigationHistory& h)
{
  for (G4int i = 0; i <= h.GetDepth(); ++i) {
    const G4VPhysicalVolume* pv = h.GetVolume(i);
    os << i << ": " << (pv != nullptr ? pv->GetName() : G4String("(none)")) << " copy "
       << h.GetReplicaNo(i) << '\n';
  }
  return os;
}

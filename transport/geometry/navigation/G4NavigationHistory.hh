#ifndef G4NavigationHistory_hh
#define G4NavigationHistory_hh

#include <iosfwd>
#include <new>
#include <type_traits>
#include <vector>

#include "G4NavigationLevel.hh"

// The chain of volumes from the world (level 0) down to the volume a point is
// in, with each level's global-to-local transform. Levels are given by their
// absolute depth. The first few levels are stored inline, so copying a
// history (as touchables do at every volume change) allocates nothing.
class G4NavigationHistory
{
public:
  G4NavigationHistory();
  // Inline: every touchable made copies one.
  G4NavigationHistory(const G4NavigationHistory& h) : fCount(h.fCount)
  {
    const G4int inlineCount = h.fCount < kInlineLevels ? h.fCount : kInlineLevels;
    for (G4int i = 0; i < inlineCount; ++i) new (&fInline.level[i]) G4NavigationLevel(h.fInline.level[i]);
    if (h.fCount > kInlineLevels)
      fOverflow.assign(h.fOverflow.begin(), h.fOverflow.begin() + (h.fCount - kInlineLevels));
    SetTop();
  }
  G4NavigationHistory& operator=(const G4NavigationHistory& h);
  // Makes this history equal to h, copying only the levels that name
  // another volume or copy than this one does at the same depth: in a
  // geometry that has not changed since this history was made, a level
  // follows from its volume and copy, so the others are equal already. A
  // touchable filled anew for the next cell of a grid copies one level.
  void Assign(const G4NavigationHistory& h)
  {
    if (h.fCount != fCount || fCount > kInlineLevels) {
      *this = h;
      return;
    }
    const G4int top = fCount - 1;
    for (G4int n = 0; n < top; ++n) {
      const G4NavigationLevel& a = fInline.level[n];
      const G4NavigationLevel& b = h.fInline.level[n];
      if (a.GetPhysicalVolume() != b.GetPhysicalVolume() || a.GetReplicaNo() != b.GetReplicaNo())
        fInline.level[n] = b;
    }
    fInline.level[top] = h.fInline.level[top];
  }
  ~G4NavigationHistory() = default;

  // A history starts with one level without volume.
  // Depth of the deepest level: 0 when only the world is there.
  G4int GetDepth() const { return fCount - 1; }
  G4int GetMaxDepth() const { return kInlineLevels + static_cast<G4int>(fOverflow.size()) - 1; }

  const G4AffineTransform& GetTopTransform() const { return Top().GetTransform(); }
  const G4AffineTransform* GetPtrTopTransform() const { return Top().GetTransformPtr(); }
  G4VPhysicalVolume* GetTopVolume() const { return Top().GetPhysicalVolume(); }
  G4int GetTopReplicaNo() const { return Top().GetReplicaNo(); }
  EVolume GetTopVolumeType() const { return Top().GetVolumeType(); }

  const G4AffineTransform& GetTransform(G4int n) const { return Level(n).GetTransform(); }
  G4VPhysicalVolume* GetVolume(G4int n) const { return Level(n).GetPhysicalVolume(); }
  G4int GetReplicaNo(G4int n) const { return Level(n).GetReplicaNo(); }
  EVolume GetVolumeType(G4int n) const { return Level(n).GetVolumeType(); }
  const G4NavigationLevel& GetLevel(G4int n) const { return Level(n); }
  const G4NavigationLevel& GetTopLevel() const { return Top(); }

  // Empties the history and makes pNewMother its world level, placed as the
  // volume says (nullptr: no volume, identity transform).
  void SetFirstEntry(G4VPhysicalVolume* pNewMother);
  // Empties the history and makes level its world level.
  void SetFirstEntry(const G4NavigationLevel& level)
  {
    fCount = 0;
    Push(level);
  }
  // A new deepest level for a volume below the current one, placed as the
  // volume currently says (translation and frame rotation).
  void NewLevel(G4VPhysicalVolume* pNewMother, EVolume vType = kNormal, G4int nReplica = -1);
  // A new deepest level with its transform given.
  void NewLevel(const G4NavigationLevel& level) { Push(level); }
  // A new deepest level for the caller to fill in place; references to
  // other levels taken before this call may no longer be valid.
  G4NavigationLevel& NewEmptyLevel()
  {
    if (fCount < kInlineLevels) new (&fInline.level[fCount]) G4NavigationLevel();
    else PushOverflow(G4NavigationLevel());
    ++fCount;
    SetTop();
    return *fTop;
  }
  // Drops the deepest level (never the world level).
  void BackLevel()
  {
    if (fCount > 1) {
      --fCount;
      SetTop();
    }
  }
  void BackLevel(G4int n);
  // Keeps the world level only.
  void Reset()
  {
    fCount = 1;
    SetTop();
  }
  // One level without volume, as a new history has.
  void Clear();

  G4NavigationLevel& MutableTop() { return *fTop; }

  // Whether two histories name the same volumes and copies at every level
  // (so the same place in the geometry, whatever built them).
  [[gnu::always_inline]] G4bool IsSameChain(const G4NavigationHistory& other) const
  {
    if (other.fCount != fCount) return false;
    for (G4int n = fCount - 1; n >= 0; --n) {
      const G4NavigationLevel& a = Level(n);
      const G4NavigationLevel& b = other.Level(n);
      if (a.GetPhysicalVolume() != b.GetPhysicalVolume() || a.GetReplicaNo() != b.GetReplicaNo())
        return false;
    }
    return true;
  }

private:
  static constexpr G4int kInlineLevels = 8;

  const G4NavigationLevel& Level(G4int n) const
  {
    return n < kInlineLevels ? fInline.level[n] : fOverflow[n - kInlineLevels];
  }
  G4NavigationLevel& Level(G4int n)
  {
    return n < kInlineLevels ? fInline.level[n] : fOverflow[n - kInlineLevels];
  }
  // The deepest level is asked for many times a step: kept at hand.
  const G4NavigationLevel& Top() const { return *fTop; }
  void SetTop() { fTop = fCount > 0 ? &Level(fCount - 1) : nullptr; }
  void Push(const G4NavigationLevel& level)
  {
    if (fCount < kInlineLevels) new (&fInline.level[fCount]) G4NavigationLevel(level);
    else PushOverflow(level);
    ++fCount;
    SetTop();
  }
  void PushOverflow(const G4NavigationLevel& level);

  // Levels are made only as they are pushed: copying a shallow history
  // costs only its own levels.
  static_assert(std::is_trivially_copyable<G4NavigationLevel>::value &&
                std::is_trivially_destructible<G4NavigationLevel>::value,
                "levels are copied and dropped without constructors or destructors");
  union InlineLevels
  {
    InlineLevels() {}
    G4NavigationLevel level[kInlineLevels];
  };
  InlineLevels fInline;
  std::vector<G4NavigationLevel> fOverflow;
  G4int fCount = 0;
  // The deepest level (in the inline levels or the overflow), set by every
  // change of the levels.
  G4NavigationLevel* fTop = nullptr;
};

std::ostream& operator<<(std::ostream& os, const G4NavigationHistory& h);

#endif

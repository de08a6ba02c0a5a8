#ifndef G4TouchableHistory_hh
#define G4TouchableHistory_hh

#include <cstddef>
#include <optional>

#include "G4NavigationHistory.hh"
#include "G4VTouchable.hh"

// A touchable that keeps a copy of the navigation history it was made from.
// Asking it for a volume that stands for many copies (a parameterised volume)
// first puts that shared volume back on the copy this touchable found - its
// copy number, material and solid - so that the volume of a step's start
// point still describes that point after navigation has moved on.
// Created and freed many times per event: it comes from a pool.
class G4TouchableHistory : public G4VTouchable
{
public:
  // Outside any world: GetVolume() gives nullptr.
  G4TouchableHistory();
  explicit G4TouchableHistory(const G4NavigationHistory& history);
  ~G4TouchableHistory() override = default;

  const G4ThreeVector& GetTranslation(G4int depth = 0) const override;
  const G4RotationMatrix* GetRotation(G4int depth = 0) const override;
  G4VPhysicalVolume* GetVolume(G4int depth = 0) const override;
  G4VSolid* GetSolid(G4int depth = 0) const override;
  G4int GetReplicaNumber(G4int depth = 0) const override;
  G4int GetHistoryDepth() const override { return fHistory.GetDepth(); }
  G4int MoveUpHistory(G4int num_levels = 1) override;
  void UpdateYourself(G4VPhysicalVolume* pPhysVol, const G4NavigationHistory* history = nullptr) override;
  const G4NavigationHistory* GetHistory() const final { return &fHistory; }

  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);

private:
  friend class G4Navigator;
  // Names another place of the geometry as it stands: the navigator fills a
  // touchable it made and nothing else holds any more. Levels that name the
  // same volume and copy as before are left as they are.
  void MoveTo(const G4NavigationHistory& history)
  {
    fHistory.Assign(history);
    fTopFrameKnown = false;
  }
  // MoveTo where the history differs from this touchable's at its deepest
  // level alone and only by the cell of a lattice there (the navigator knows
  // when: see fNavigatorChain).
  [[gnu::always_inline]] void MoveToCell(const G4NavigationHistory& history)
  {
    fHistory.MutableTop().TakeCellOf(history.GetTopLevel());
    fTopFrameKnown = false;
  }

  // Absolute level of a depth counted from this touchable's deepest volume;
  // -1 when there is no such level.
  G4int LevelOf(G4int depth) const;
  // The frame of the deepest volume, worked out when first asked for.
  void UpdateTopFrame() const;

  G4NavigationHistory fHistory;
  // Set by the navigator that filled this touchable: which chain of levels
  // above the deepest its history then had (0: none known, also after any
  // change made to the touchable from outside).
  unsigned long long fNavigatorChain = 0;
  // The rotations are made only when asked for: a touchable is made for
  // every volume a track enters, and most are never asked.
  mutable G4bool fTopFrameKnown = false;
  mutable G4ThreeVector fTranslation;
  mutable std::optional<G4RotationMatrix> fRotation;
  // Answers for depths other than 0, rebuilt on each request.
  mutable G4ThreeVector fScratchTranslation;
  mutable std::optional<G4RotationMatrix> fScratchRotation;
};

#endif

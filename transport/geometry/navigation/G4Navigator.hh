#ifndef G4Navigator_hh
#define G4Navigator_hh

#include <cfloat>
#include <cmath>

#include "G4AffineTransform.hh"
#include "G4LogicalVolume.hh"
#include "G4PVParameterised.hh"
#include "G4NavigationHistory.hh"
#include "G4ThreeVector.hh"
#include "G4TouchableHandle.hh"
#include "G4Types.hh"
#include "geomdefs.hh"

class G4PVParameterised;
class G4RegularGrid;
class G4TouchableHistory;
class G4VPhysicalVolume;
class G4VSolid;

// Finds the volume a point is in and the distance to the next boundary along
// a ray, keeping the chain of volumes it is in between calls so that the next
// search starts where the last one ended.
//
// A point on a boundary belongs to the volume its direction of motion enters.
// The direction is the one given to the search; without one (or when told to
// ignore it) it is the direction of the last ComputeStep if the step that
// followed was declared limited by the geometry, and otherwise the point is
// taken to be inside the innermost volume whose surface it lies on.
//
// Parameterised volumes whose copies form a lattice of boxes are searched and
// crossed by arithmetic on the lattice; other parameterised volumes by trying
// each copy.
class G4Navigator
{
public:
  G4Navigator();
  virtual ~G4Navigator();
  G4Navigator(const G4Navigator&) = delete;
  G4Navigator& operator=(const G4Navigator&) = delete;

  void SetWorldVolume(G4VPhysicalVolume* pWorld);
  G4VPhysicalVolume* GetWorldVolume() const { return fWorld; }

  // The deepest volume holding the point, nullptr outside the world. With
  // relativeSearch the search starts from the volumes of the last search.
  virtual G4VPhysicalVolume* LocateGlobalPointAndSetup(const G4ThreeVector& point,
                                                       const G4ThreeVector* direction = nullptr,
                                                       const G4bool relativeSearch = true,
                                                       const G4bool ignoreDirection = true);
  // The point has moved within the current volume (a step that ended before
  // any boundary): no search.
  virtual void LocateGlobalPointWithinVolume(const G4ThreeVector& position);
  // Searches with the direction and replaces the touchable by a new one when
  // the point lies in another volume (or copy) than before.
  virtual void LocateGlobalPointAndUpdateTouchableHandle(const G4ThreeVector& position,
                                                         const G4ThreeVector& direction,
                                                         G4TouchableHandle& oldTouchableToUpdate,
                                                         const G4bool relativeSearch = true);
  virtual void LocateGlobalPointAndUpdateTouchable(const G4ThreeVector& position,
                                                   const G4ThreeVector& direction,
                                                   G4VTouchable* touchableToUpdate,
                                                   const G4bool relativeSearch = true);
  virtual void LocateGlobalPointAndUpdateTouchable(const G4ThreeVector& position,
                                                   G4VTouchable* touchableToUpdate,
                                                   const G4bool relativeSearch = true);

  // Distance along the unit direction from a point of the current volume to
  // the next boundary (leaving the volume or entering a daughter). kInfinity
  // when that boundary lies beyond the proposed step length. pNewSafety gets
  // the isotropic distance to the nearest boundary (an underestimate).
  virtual G4double ComputeStep(const G4ThreeVector& pGlobalPoint, const G4ThreeVector& pDirection,
                               const G4double pCurrentProposedStepLength, G4double& pNewSafety);
  // As ComputeStep, for a particle that nothing happens to along its path
  // (a photon, a neutron): in a cell of a regular grid, the faces shared with
  // cells of the same material are not boundaries to it. The step ends where
  // the material changes or the grid ends, or, when the proposed step ends
  // in a further cell of the same material, on the face by which the ray
  // enters that cell, so that the next step starts in the cell where the
  // interaction happens.
  G4double ComputeStepSkippingSameMaterial(const G4ThreeVector& pGlobalPoint,
                                           const G4ThreeVector& pDirection,
                                           const G4double pCurrentProposedStepLength,
                                           G4double& pNewSafety);
  // ComputeStep for a particle that loses energy along its path, which also
  // gives in margin what GetSameMaterialMargin() would give after it when
  // the current volume is a cell of a regular grid holding no volumes of its
  // own, and -1 when it is not (a charged particle in a dose grid asks both
  // on every step).
  G4double ComputeStepAndCellMargin(const G4ThreeVector& pGlobalPoint,
                                    const G4ThreeVector& pDirection,
                                    const G4double pCurrentProposedStepLength,
                                    G4double& pNewSafety, G4double& margin)
  {
    // Outside parameterised volumes (a box, the world) as ComputeStep alone.
    if (fOutside || fTopParam == nullptr) {
      margin = -1.;
      return ComputeStep(pGlobalPoint, pDirection, pCurrentProposedStepLength, pNewSafety);
    }
    return ComputeParameterisedStep(pGlobalPoint, pDirection, pCurrentProposedStepLength,
                                    pNewSafety, margin);
  }
  // Isotropic distance from a point of the current volume to the nearest
  // place where the material may change: in a cell of a regular grid the
  // cells around it that share its material do not count (their faces are
  // boundaries of volumes, not of materials), so when every cell holds one
  // material it reaches to the block's outer faces; elsewhere as
  // ComputeSafety. Never less than ComputeSafety. The first call for a grid
  // asks its parameterisation for the material of every cell.
  G4double ComputeMaterialSafety(const G4ThreeVector& globalPoint);
  // A bound on how much further than the boundaries of the current volume the
  // material stays the same, good for every point of it: in a grid cell the
  // width of the layers of cells around it that share its material, 0
  // elsewhere (and in cells that hold volumes of their own).
  G4double GetSameMaterialMargin();
  // Whether the current volume is a cell of a regular grid holding no
  // volumes of its own.
  G4bool IsInEmptyGridCell();
  // How far a point of the current volume can move along a unit direction,
  // up to maxLength, before it leaves the volume or enters a daughter
  // (kInfinity: the whole way). Unlike ComputeStep, it leaves what the
  // navigator knows of the step it computed last as it was.
  G4double ComputeFreeLength(const G4ThreeVector& globalPoint, const G4ThreeVector& direction,
                             G4double maxLength);
  // Whether a point has left the current cell of a regular grid (beyond the
  // surface tolerance); false when the current volume is no grid cell.
  G4bool HasLeftGridCell(const G4ThreeVector& globalPoint);
  // Isotropic distance from a point of the current volume to its nearest
  // boundary; 0 outside the world.
  virtual G4double ComputeSafety(const G4ThreeVector& globalPoint,
                                 const G4double pProposedMaxLength = DBL_MAX,
                                 const G4bool keepState = true);

  // Whether the last search ended where a history (a touchable's) says:
  // the same volumes and copies at every level.
  G4bool IsAtLevelOf(const G4NavigationHistory& history) const
  {
    return fHistory.IsSameChain(history);
  }

  // The step computed last was taken to its boundary.
  void SetGeometricallyLimitedStep() { fWasLimitedByGeometry = true; }
  // Forgets where the last search ended.
  void ResetStackAndState();

  // The caller owns the touchable.
  G4TouchableHistory* CreateTouchableHistory() const;
  G4TouchableHistory* CreateTouchableHistory(const G4NavigationHistory* history) const;
  G4TouchableHandle CreateTouchableHistoryHandle() const;
  // Whether the touchables made for the places searches come to are kept and
  // handed out again when a search comes back to the same place (tracking
  // goes back and forth between a few volumes); off unless asked for, so
  // that otherwise every touchable belongs to its handles alone.
  void KeepTouchables(G4bool keep);
  // Drops the touchables kept: a run may start with a changed geometry.
  void ForgetKeptTouchables();

  const G4AffineTransform& GetGlobalToLocalTransform() const { return fHistory.GetTopTransform(); }
  const G4AffineTransform GetLocalToGlobalTransform() const { return fHistory.GetTopTransform().Inverse(); }
  // The last located point in the frame of the volume it was found in.
  G4ThreeVector GetCurrentLocalCoordinate() const
  {
    return fHistory.GetTopTransform().TransformPoint(fLastLocatedPoint);
  }
  G4ThreeVector ComputeLocalPoint(const G4ThreeVector& rGlobPoint) const
  {
    return fHistory.GetTopTransform().TransformPoint(rGlobPoint);
  }
  G4ThreeVector ComputeLocalAxis(const G4ThreeVector& pVec) const
  {
    return fHistory.GetTopTransform().TransformAxis(pVec);
  }

  // What the last search did: went down into a daughter (or another copy),
  // or only came up out of volumes.
  G4bool EnteredDaughterVolume() const { return fEnteredDaughter; }
  G4bool ExitedMotherVolume() const { return fExitedMother; }
  // Unit normal, in the global frame, of the boundary that limited the last
  // computed step, pointing out of the volume left and into the one entered.
  // *valid is false when the last step was not limited by a boundary.
  // Asked after every step to a boundary: inline.
  G4ThreeVector GetGlobalExitNormal(const G4ThreeVector&, G4bool* valid)
  {
    if (valid != nullptr) *valid = fExitNormalValid;
    return fExitNormal;
  }

  G4int GetVerboseLevel() const { return fVerbose; }
  void SetVerboseLevel(G4int level) { fVerbose = level; }

private:
  // Whether a point of a solid's frame belongs to it, given the direction of
  // motion (nullptr: none) for points on its surface.
  G4bool Contains(const G4VSolid* solid, const G4ThreeVector& p, const G4ThreeVector* v) const;
  // Goes down from the current deepest level into whatever daughter holds
  // the point; true when it went down at all.
  G4bool Descend(const G4ThreeVector& gp, const G4ThreeVector* gd);
  // Makes copy k the deepest level below the current one.
  void PushCopy(G4PVParameterised* pv, G4int copyNo, G4VSolid* solid);
  void PushGridCell(G4PVParameterised* pv, const G4RegularGrid* grid, const G4int cell[3]);
  // When the deepest level is a cell of a lattice holding no volumes and the
  // point (with the direction, if any, on a face) lies in the lattice:
  // moves that level to the point's cell without a search and returns 1, or
  // 0 when it is the same cell. Otherwise -1, and nothing changed.
  G4int MoveWithinGrid(const G4ThreeVector& point, const G4ThreeVector* direction);
  // Moves the deepest level, a cell of the lattice grid holding no volumes,
  // to another of its cells; mother is the transform of the level above.
  void MoveTopToCell(const G4RegularGrid* grid, const G4AffineTransform& mother,
                     const G4int cell[3], G4int copyNo);
  // After a step computed to end on a face of a cell of a lattice holding
  // no volumes (a charged particle in a dose grid, after nearly every step):
  // when the point lies on that face, crossing it into the cell beyond, moves
  // there and gives the touchable the place; otherwise false, nothing changed.
  G4bool CrossIntoNextCell(const G4ThreeVector& position, const G4ThreeVector& direction,
                           G4TouchableHandle& touchable);
  // ComputeStepAndCellMargin in a copy of a parameterised volume.
  G4double ComputeParameterisedStep(const G4ThreeVector& pGlobalPoint,
                                    const G4ThreeVector& pDirection,
                                    const G4double pCurrentProposedStepLength,
                                    G4double& pNewSafety, G4double& margin);
  // Puts a non-lattice parameterised volume on copy k; returns its solid.
  static G4VSolid* SetupCopy(G4PVParameterised* pv, G4int copyNo);
  // The transform of a daughter placed with frame rotation rot at tlate in a
  // mother whose global-to-local transform is mother.
  static G4AffineTransform DaughterTransform(const G4AffineTransform& mother,
                                             const G4RotationMatrix* rot, const G4ThreeVector& tlate);
  G4PVParameterised* AsParameterised(G4VPhysicalVolume* pv);
  // Refreshes what is cached about the deepest level.
  void UpdateTop();
  const G4RegularGrid* TopGrid();
  void SetOutside();
  // The solid of the deepest level, set to its copy's size if parameterised.
  G4VSolid* TopSolid();
  // ComputeStep in a cell of a regular grid that holds no volumes, from the
  // point and direction in the cell's frame.
  [[gnu::always_inline]] inline G4double CellStep(const G4RegularGrid& grid,
                                                  const G4AffineTransform& toLocal,
                                                  const G4ThreeVector& lp, const G4ThreeVector& lv,
                                                  const G4double pCurrentProposedStepLength,
                                                  G4double& pNewSafety);
  // Isotropic safety from a point in the deepest level's frame.
  G4double LocalSafety(const G4ThreeVector& lp);
  // The step to take after one that made no progress: counts it, pushes on
  // or gives the event up.
  G4double PushIfStuck(G4double step);
  // A touchable for the place the last search came to: one kept from an
  // earlier search that named the same chain of volumes and copies, or a
  // new one (kept in turn).
  G4VTouchable* TouchableForHere();
  // A touchable for a copy of a parameterised volume: one made earlier for
  // such a copy and no longer held by anything but this navigator, filled
  // with the place the last search came to, or a new one. inGrid: the
  // deepest level is a cell of a lattice.
  [[gnu::always_inline]] inline G4VTouchable* CellTouchableForHere(G4bool inGrid);

  G4VPhysicalVolume* fWorld = nullptr;
  // The world's level, worked out once.
  G4NavigationLevel fWorldLevel;
  G4NavigationHistory fHistory;
  G4bool fOutside = true;
  // The lattice cell of the deepest level when it is a grid cell.
  G4int fTopCell[3] = {0, 0, 0};

  // The cell the last computed step enters when it ends on a face of the
  // lattice (fNextAxis < 0: none), by which axis and from which side: a
  // relocation tries it before the lattice's search.
  G4int fNextCell[3] = {0, 0, 0};
  G4int fNextAxis = -1;
  G4int fNextSide = 0;

  // The parameterised volume of the deepest level, if it is one. Its lattice
  // is asked for each time: opening the geometry may have replaced it.
  G4PVParameterised* fTopParam = nullptr;

  G4VPhysicalVolume* fParamCacheKey = nullptr;
  G4PVParameterised* fParamCacheValue = nullptr;

  // The last located point (global); its local value is worked out when asked.
  G4ThreeVector fLastLocatedPoint;
  G4bool fEnteredDaughter = false;
  G4bool fExitedMother = false;
  G4bool fLocationChanged = true;

  G4bool fWasLimitedByGeometry = false;
  G4ThreeVector fLastStepDirection;
  G4ThreeVector fExitNormal;
  G4bool fExitNormalValid = false;

  G4int fNumberZeroSteps = 0;
  G4int fVerbose = 0;

  // Touchables made for the last few places searches came to outside any
  // lattice, with their histories (read without a virtual call). A shower
  // goes back and forth between a few volumes; a touchable is made for each
  // crossing, and one kept for the same chain names the same place.
  static constexpr G4int kKeptTouchables = 4;
  G4TouchableHandle fKeptTouchables[kKeptTouchables];
  const G4NavigationHistory* fKeptHistories[kKeptTouchables] = {};
  G4int fNextKept = 0;
  G4bool fKeepTouchables = false;
  // Touchables made for cells of a lattice, with their own type. A charged
  // particle in a dose grid ends a step on a face and enters a new cell at
  // almost every step; by then the touchable of the cell before last is held
  // by nothing else, and filling it again costs less than freeing it and
  // making another.
  static constexpr G4int kCellTouchables = 2;
  G4TouchableHandle fCellTouchables[kCellTouchables];
  G4TouchableHistory* fCellHistories[kCellTouchables] = {};
  // Numbers the chains of levels above the deepest that the history has
  // had: it changes whenever a search may change a level above the deepest.
  // A cell touchable filled under the same number differs from the history
  // in its deepest level alone.
  unsigned long long fChain = 1;
  G4int fNextCellTouchable = 0;
};

// Asked on every step (whether a point left its grid cell) or on every step
// of a charged particle (the margin of the material): inline, as is what
// they ask of the deepest level.
inline const G4RegularGrid* G4Navigator::TopGrid()
{
  return fTopParam != nullptr ? fTopParam->GetRegularGrid() : nullptr;
}

inline G4bool G4Navigator::IsInEmptyGridCell()
{
  // Volumes inside the cells would be other materials within them.
  return !fOutside && TopGrid() != nullptr && fTopParam->GetLogicalVolume()->GetNoDaughters() == 0;
}

inline G4double G4Navigator::GetSameMaterialMargin()
{
  if (!IsInEmptyGridCell()) return 0.;
  const G4RegularGrid* grid = TopGrid();
  return grid->SameMaterialLayers(fTopCell, fTopParam) * grid->GetSmallestWidth();
}

inline G4bool G4Navigator::HasLeftGridCell(const G4ThreeVector& globalPoint)
{
  const G4RegularGrid* grid = fOutside ? nullptr : TopGrid();
  if (grid == nullptr) return false;
  const G4ThreeVector lp = fHistory.GetTopTransform().TransformPoint(globalPoint);
  const G4double pc[3] = {lp.x(), lp.y(), lp.z()};
  for (G4int a = 0; a < 3; ++a)
    if (std::abs(pc[a]) > grid->GetHalfWidth(a) + 0.5 * kCarTolerance) return true;
  return false;
}

#endif

#include "G4Navigator.hh"

#include <algorithm>
#include <cmath>

#include "G4Exception.hh"
#include "G4LogicalVolume.hh"
#include "G4PVParameterised.hh"
#include "G4RegularGrid.hh"
#include "G4TouchableHistory.hh"
#include "G4VPVParameterisation.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VSolid.hh"
#include "geomdefs.hh"
#include "globals.hh"

namespace
{
constexpr G4double kHalfTolerance = 0.5 * kCarTolerance;
// A step shorter than this does not move the track.
constexpr G4double kMinStep = 0.05 * kCarTolerance;
// After this many steps in a row that do not move, the next one is pushed
// forward; after kAbandonZeroSteps the event is given up.
constexpr G4int kPushZeroSteps = 10;
constexpr G4int kAbandonZeroSteps = 25;
constexpr G4double kPushLength = 100. * kCarTolerance;
}  // namespace

// A track that keeps making no progress is pushed on, then given up.
inline G4double G4Navigator::PushIfStuck(G4double step)
{
  if (step >= kMinStep) {
    fNumberZeroSteps = 0;
    return step;
  }
  ++fNumberZeroSteps;
  if (fNumberZeroSteps > kAbandonZeroSteps) {
    fNumberZeroSteps = 0;
    G4Exception("G4Navigator::ComputeStep", "GeomNav1002", EventMustBeAborted,
                "Track stuck on a boundary: it made no progress in many steps.");
    return step;
  }
  return fNumberZeroSteps > kPushZeroSteps ? kPushLength : step;
}

G4Navigator::G4Navigator() { fHistory.SetFirstEntry(nullptr); }

G4Navigator::~G4Navigator() = default;

void G4Navigator::SetWorldVolume(G4VPhysicalVolume* pWorld)
{
  fWorld = pWorld;
  ResetStackAndState();
}

void G4Navigator::ResetStackAndState()
{
  if (fWorld != nullptr) {
    G4NavigationHistory first;
    first.SetFirstEntry(fWorld);
    fWorldLevel = first.GetTopLevel();
  }
  SetOutside();
  ForgetKeptTouchables();
  fParamCacheKey = nullptr;
  fParamCacheValue = nullptr;
  fWasLimitedByGeometry = false;
  fNextAxis = -1;
  fExitNormalValid = false;
  fNumberZeroSteps = 0;
  fEnteredDaughter = false;
  fExitedMother = false;
  fLocationChanged = true;
}

void G4Navigator::SetOutside()
{
  ++fChain;
  fHistory.SetFirstEntry(nullptr);
  fOutside = true;
  fTopParam = nullptr;
}


// The deepest level's solid is asked for several times per step: inline.
inline G4VSolid* G4Navigator::TopSolid()
{
  if (const G4RegularGrid* grid = TopGrid()) return grid->GetSolid();
  if (fTopParam != nullptr) return SetupCopy(fTopParam, fHistory.GetTopReplicaNo());
  return fHistory.GetTopVolume()->GetLogicalVolume()->GetSolid();
}

G4PVParameterised* G4Navigator::AsParameterised(G4VPhysicalVolume* pv)
{
  if (pv != fParamCacheKey) {
    fParamCacheKey = pv;
    fParamCacheValue = pv->IsParameterised() ? dynamic_cast<G4PVParameterised*>(pv) : nullptr;
  }
  return fParamCacheValue;
}

G4bool G4Navigator::Contains(const G4VSolid* solid, const G4ThreeVector& p, const G4ThreeVector* v) const
{
  const EInside in = solid->Inside(p);
  if (in == kInside) return true;
  if (in == kOutside) return false;
  if (v == nullptr) return true;
  // On the surface: inside if the ray has a length of the solid ahead of it.
  return solid->DistanceToOut(p, *v) > kHalfTolerance;
}

G4AffineTransform G4Navigator::DaughterTransform(const G4AffineTransform& mother,
                                                 const G4RotationMatrix* rot, const G4ThreeVector& tlate)
{
  // local = R (M p + t_m - tlate)
  const G4double* m = mother.GetMatrix();
  const G4ThreeVector tm = mother.NetTranslation() - tlate;
  if (rot == nullptr) return G4AffineTransform::FromMatrix(m, tm);
  const G4double r[9] = {rot->xx(), rot->xy(), rot->xz(), rot->yx(), rot->yy(),
                         rot->yz(), rot->zx(), rot->zy(), rot->zz()};
  G4double rm[9];
  for (G4int i = 0; i < 3; ++i) {
    for (G4int j = 0; j < 3; ++j) rm[3 * i + j] = r[3 * i] * m[j] + r[3 * i + 1] * m[3 + j] + r[3 * i + 2] * m[6 + j];
  }
  return G4AffineTransform::FromMatrix(rm, (*rot) * tm);
}

G4VSolid* G4Navigator::SetupCopy(G4PVParameterised* pv, G4int copyNo)
{
  G4VPVParameterisation* param = pv->GetParameterisation();
  G4VSolid* solid = param->ComputeSolid(copyNo, pv);
  solid->ComputeDimensions(param, copyNo, pv);
  param->ComputeTransformation(copyNo, pv);
  pv->SetCopyNo(copyNo);
  return solid;
}

void G4Navigator::PushCopy(G4PVParameterised* pv, G4int copyNo, G4VSolid* solid)
{
  G4LogicalVolume* logical = pv->GetLogicalVolume();
  G4Material* material = pv->GetParameterisation()->ComputeMaterial(copyNo, pv, nullptr);
  logical->SetSolid(solid);
  logical->UpdateMaterial(material);
  G4NavigationLevel level(pv, DaughterTransform(fHistory.GetTopTransform(), pv->GetRotation(), pv->GetTranslation()),
                          kParameterised, copyNo);
  level.SetCopyState(material, solid);
  fHistory.NewLevel(level);
}

void G4Navigator::PushGridCell(G4PVParameterised* pv, const G4RegularGrid* grid, const G4int cell[3])
{
  const G4int copyNo = grid->CopyNo(cell);
  const G4ThreeVector centre = grid->CellCentre(cell);
  fTopCell[0] = cell[0];
  fTopCell[1] = cell[1];
  fTopCell[2] = cell[2];
  // The shared volume describes the copy entered, as the parameterisation
  // would have placed it (the lattice was checked against it).
  pv->SetCopyNo(copyNo);
  pv->SetTranslation(centre);
  G4Material* material = pv->GetParameterisation()->ComputeMaterial(copyNo, pv, nullptr);
  pv->GetLogicalVolume()->UpdateMaterial(material);
  G4NavigationLevel& level = fHistory.NewEmptyLevel();
  const G4AffineTransform& mother = fHistory.GetTransform(fHistory.GetDepth() - 1);
  level.Set(pv, kParameterised, copyNo);
  level.SetCopyState(material, grid->GetSolid());
  level.MutableTransform().SetMatrixAndTranslation(mother.GetMatrix(), mother.NetTranslation() - centre);
}

inline G4VTouchable* G4Navigator::CellTouchableForHere(G4bool inGrid)
{
  if (!fKeepTouchables) return CreateTouchableHistory();
  for (G4int k = 0; k < kCellTouchables; ++k) {
    if (fCellTouchables[k].GetCount() == 1) {
      // Nothing but this navigator holds it: no step point, track or hit
      // can still read the place it named.
      G4TouchableHistory* touchable = fCellHistories[k];
      // Another cell of the lattice under the same levels: the same volume
      // and the same frame but for its place.
      if (inGrid && touchable->fNavigatorChain == fChain &&
          touchable->fHistory.GetDepth() == fHistory.GetDepth() &&
          touchable->fHistory.GetTopVolume() == fHistory.GetTopVolume())
        touchable->MoveToCell(fHistory);
      else touchable->MoveTo(fHistory);
      touchable->fNavigatorChain = fChain;
      return touchable;
    }
  }
  G4TouchableHistory* made = CreateTouchableHistory();
  made->fNavigatorChain = fChain;
  fCellTouchables[fNextCellTouchable] = made;
  fCellHistories[fNextCellTouchable] = made;
  fNextCellTouchable = fNextCellTouchable + 1 == kCellTouchables ? 0 : fNextCellTouchable + 1;
  return made;
}

// Every cell shares the lattice's frame: the deepest level is moved to the
// cell in place, its rotation kept and its translation set.
inline void G4Navigator::MoveTopToCell(const G4RegularGrid* grid, const G4AffineTransform& mother,
                                       const G4int cell[3], G4int copyNo)
{
  const G4ThreeVector centre = grid->CellCentre(cell);
  for (G4int a = 0; a < 3; ++a) fTopCell[a] = cell[a];
  G4PVParameterised* pv = fTopParam;
  pv->SetCopyNo(copyNo);
  pv->SetTranslation(centre);
  G4NavigationLevel& level = fHistory.MutableTop();
  // A lattice found to hold one material gives every cell the one the cell
  // left has, as its parameterisation would.
  G4Material* material = grid->IsKnownToHoldOneMaterial()
                           ? level.GetMaterial()
                           : pv->GetParameterisation()->ComputeMaterial(copyNo, pv, nullptr);
  pv->GetLogicalVolume()->UpdateMaterial(material);
  level.Set(pv, kParameterised, copyNo);
  level.SetCopyState(material, grid->GetSolid());
  level.MutableTransform().SetNetTranslation(mother.NetTranslation() - centre);
}

G4int G4Navigator::MoveWithinGrid(const G4ThreeVector& point, const G4ThreeVector* direction)
{
  const G4RegularGrid* grid = TopGrid();
  const G4int depth = fHistory.GetDepth();
  if (grid == nullptr || depth == 0 || fTopParam->GetLogicalVolume()->GetNoDaughters() != 0)
    return -1;
  const G4AffineTransform& mother = fHistory.GetTransform(depth - 1);
  G4ThreeVector md;
  if (direction != nullptr) md = mother.TransformAxis(*direction);
  const G4ThreeVector mp = mother.TransformPoint(point);
  G4int cell[3];
  // A point on the face the last step was computed to cross into its next
  // cell, crossing it, is in that cell's layer along the face's axis (where
  // Locate would put it), whether or not a displacement along the face took
  // it into a neighbour of that cell.
  const G4int axis = fNextAxis;
  if (!(axis >= 0 && direction != nullptr &&
        grid->LocateAcrossFace(fNextCell, axis, fNextSide, mp, md, cell)) &&
      !grid->Locate(mp, direction != nullptr ? &md : nullptr, cell))
    return -1;
  const G4int copyNo = grid->CopyNo(cell);
  if (copyNo == fHistory.GetTopReplicaNo()) return 0;
  MoveTopToCell(grid, mother, cell, copyNo);
  return 1;
}

// MoveWithinGrid's first case on its own, with the touchable: the caller
// needs no general search written into it.
[[gnu::always_inline]] inline G4bool G4Navigator::CrossIntoNextCell(const G4ThreeVector& position,
                                                                  const G4ThreeVector& direction,
                                                                  G4TouchableHandle& touchable)
{
  const G4RegularGrid* grid = TopGrid();
  const G4int depth = fHistory.GetDepth();
  if (grid == nullptr || depth == 0 || fTopParam->GetLogicalVolume()->GetNoDaughters() != 0)
    return false;
  const G4AffineTransform& mother = fHistory.GetTransform(depth - 1);
  const G4ThreeVector mp = mother.TransformPoint(position);
  const G4ThreeVector md = mother.TransformAxis(direction);
  G4int cell[3];
  G4int copyNo = 0;
  // Mostly the face of the cell the track is in (as the step to it was
  // computed), the point well inside the cell's layers along the face.
  if (!grid->CrossOwnFace(fTopCell, fHistory.GetTopReplicaNo(), fNextAxis, fNextSide, mp,
                          fHistory.GetTopTransform().TransformPoint(position), md, cell, copyNo)) {
    if (!grid->LocateAcrossFace(fNextCell, fNextAxis, fNextSide, mp, md, cell)) return false;
    copyNo = grid->CopyNo(cell);
    if (copyNo == fHistory.GetTopReplicaNo()) return false;
  }
  MoveTopToCell(grid, mother, cell, copyNo);
  fWasLimitedByGeometry = false;
  fEnteredDaughter = true;
  fExitedMother = false;
  fLocationChanged = true;
  fLastLocatedPoint = position;
  const G4NavigationHistory* old = touchable->KeptHistory();
  if (old == nullptr || !old->IsSameChain(fHistory)) touchable = CellTouchableForHere(true);
  return true;
}

G4bool G4Navigator::Descend(const G4ThreeVector& gp, const G4ThreeVector* gd)
{
  G4bool wentDown = false;
  for (;;) {
    G4LogicalVolume* logical = fHistory.GetTopVolume()->GetLogicalVolume();
    if (logical->GetNoDaughters() == 0) break;
    const G4AffineTransform& toLocal = fHistory.GetTopTransform();
    const G4ThreeVector lp = toLocal.TransformPoint(gp);
    G4ThreeVector ld;
    if (gd != nullptr) ld = toLocal.TransformAxis(*gd);
    const G4ThreeVector* pld = gd != nullptr ? &ld : nullptr;

    G4bool entered = false;
    for (G4VPhysicalVolume* daughter : logical->GetDaughters()) {
      if (daughter->VolumeType() == kParameterised) {
        G4PVParameterised* param = AsParameterised(daughter);
        if (param == nullptr) continue;
        if (const G4RegularGrid* grid = param->GetRegularGrid()) {
          G4int cell[3];
          if (grid->Locate(lp, pld, cell)) {
            PushGridCell(param, grid, cell);
            entered = true;
          }
        } else {
          const G4int copies = param->GetMultiplicity();
          for (G4int k = 0; k < copies && !entered; ++k) {
            G4VSolid* solid = SetupCopy(param, k);
            const G4RotationMatrix* rot = param->GetRotation();
            G4ThreeVector dp = lp - param->GetTranslation();
            G4ThreeVector dd = ld;
            if (rot != nullptr) {
              dp = (*rot) * dp;
              dd = (*rot) * dd;
            }
            if (Contains(solid, dp, pld != nullptr ? &dd : nullptr)) {
              PushCopy(param, k, solid);
              entered = true;
            }
          }
        }
      } else {
        const G4RotationMatrix* rot = daughter->GetRotation();
        G4ThreeVector dp = lp - daughter->GetTranslation();
        G4ThreeVector dd = ld;
        if (rot != nullptr) {
          dp = (*rot) * dp;
          dd = (*rot) * dd;
        }
        if (Contains(daughter->GetLogicalVolume()->GetSolid(), dp, pld != nullptr ? &dd : nullptr)) {
          const G4AffineTransform transform = DaughterTransform(toLocal, rot, daughter->GetTranslation());
          G4NavigationLevel& level = fHistory.NewEmptyLevel();
          level.Set(daughter, kNormal, daughter->GetCopyNo());
          level.MutableTransform() = transform;
          entered = true;
        }
      }
      if (entered) break;
    }
    if (!entered) break;
    wentDown = true;
  }
  return wentDown;
}

void G4Navigator::UpdateTop()
{
  const G4NavigationLevel& top = fHistory.GetTopLevel();
  fTopParam = nullptr;
  if (top.GetVolumeType() == kParameterised) fTopParam = AsParameterised(top.GetPhysicalVolume());
}

G4VPhysicalVolume* G4Navigator::LocateGlobalPointAndSetup(const G4ThreeVector& point,
                                                          const G4ThreeVector* direction,
                                                          const G4bool relativeSearch,
                                                          const G4bool ignoreDirection)
{
  const G4ThreeVector* gd = nullptr;
  if (direction != nullptr && !ignoreDirection) gd = direction;
  else if (fWasLimitedByGeometry) gd = &fLastStepDirection;
  fWasLimitedByGeometry = false;
  fEnteredDaughter = false;
  fExitedMother = false;
  fLocationChanged = false;

  if (fWorld == nullptr) {
    G4Exception("G4Navigator::LocateGlobalPointAndSetup", "GeomNav0002", FatalException,
                "No world volume has been set.");
    return nullptr;
  }

  // From a cell of a lattice to a point of the same lattice: the search
  // below would find the lattice holding the point before anything else,
  // so the cell is found directly.
  if (relativeSearch && !fOutside && fTopParam != nullptr) {
    const G4int moved = MoveWithinGrid(point, gd);
    if (moved >= 0) {
      fEnteredDaughter = moved > 0;
      fLocationChanged = moved > 0;
      fLastLocatedPoint = point;
      return fHistory.GetTopVolume();
    }
  }

  // Levels above the deepest may change from here on.
  ++fChain;
  G4bool popped = false;
  G4bool replaced = false;
  if (!relativeSearch || fOutside) {
    const G4bool wasOutside = fOutside;
    fHistory.SetFirstEntry(fWorldLevel);
    fOutside = false;
    fLocationChanged = true;
    const G4ThreeVector lp = fHistory.GetTopTransform().TransformPoint(point);
    G4ThreeVector ld;
    if (gd != nullptr) ld = fHistory.GetTopTransform().TransformAxis(*gd);
    if (!Contains(fWorld->GetLogicalVolume()->GetSolid(), lp, gd != nullptr ? &ld : nullptr)) {
      SetOutside();
      fExitedMother = !wasOutside;
      return nullptr;
    }
  } else {
    // Climb until a level still holds the point.
    for (;;) {
      const G4int depth = fHistory.GetDepth();
      const G4NavigationLevel& top = fHistory.GetTopLevel();
      G4VPhysicalVolume* pv = top.GetPhysicalVolume();
      if (depth > 0 && top.GetVolumeType() == kParameterised) {
        G4PVParameterised* param = AsParameterised(pv);
        const G4RegularGrid* grid = param != nullptr ? param->GetRegularGrid() : nullptr;
        if (grid != nullptr) {
          const G4AffineTransform& mother = fHistory.GetTransform(depth - 1);
          const G4ThreeVector mp = mother.TransformPoint(point);
          G4ThreeVector md;
          if (gd != nullptr) md = mother.TransformAxis(*gd);
          G4int cell[3];
          if (grid->Locate(mp, gd != nullptr ? &md : nullptr, cell)) {
            if (grid->CopyNo(cell) != top.GetReplicaNo()) {
              fHistory.BackLevel();
              PushGridCell(param, grid, cell);
              replaced = true;
            }
            break;
          }
        } else if (param != nullptr) {
          G4VSolid* solid = SetupCopy(param, top.GetReplicaNo());
          const G4ThreeVector lp = top.GetTransform().TransformPoint(point);
          G4ThreeVector ld;
          if (gd != nullptr) ld = top.GetTransform().TransformAxis(*gd);
          if (Contains(solid, lp, gd != nullptr ? &ld : nullptr)) break;
        }
      } else {
        const G4ThreeVector lp = top.GetTransform().TransformPoint(point);
        G4ThreeVector ld;
        if (gd != nullptr) ld = top.GetTransform().TransformAxis(*gd);
        if (Contains(pv->GetLogicalVolume()->GetSolid(), lp, gd != nullptr ? &ld : nullptr)) break;
      }
      if (depth == 0) {
        SetOutside();
        fExitedMother = true;
        fLocationChanged = true;
        return nullptr;
      }
      fHistory.BackLevel();
      popped = true;
    }
  }

  const G4bool wentDown = Descend(point, gd);
  fEnteredDaughter = wentDown || replaced;
  fExitedMother = popped && !fEnteredDaughter;
  fLocationChanged = fLocationChanged || popped || replaced || wentDown;
  UpdateTop();
  fLastLocatedPoint = point;
  return fHistory.GetTopVolume();
}

void G4Navigator::LocateGlobalPointWithinVolume(const G4ThreeVector& position)
{
  fLastLocatedPoint = position;
  fWasLimitedByGeometry = false;
  fEnteredDaughter = false;
  fExitedMother = false;
  fLocationChanged = false;
}

void G4Navigator::LocateGlobalPointAndUpdateTouchableHandle(const G4ThreeVector& position,
                                                            const G4ThreeVector& direction,
                                                            G4TouchableHandle& oldTouchableToUpdate,
                                                            const G4bool relativeSearch)
{
  // From a cell of a grid to a point of the same grid (transportation
  // relocates a charged particle so after almost every step): the cell is
  // found directly, as the search below would find it first.
  if (relativeSearch && !fOutside && fTopParam != nullptr && fWorld != nullptr &&
      oldTouchableToUpdate) {
    if (fNextAxis >= 0 && CrossIntoNextCell(position, direction, oldTouchableToUpdate)) return;
    const G4int moved = MoveWithinGrid(position, &direction);
    if (moved >= 0) {
      fWasLimitedByGeometry = false;
      fEnteredDaughter = moved > 0;
      fExitedMother = false;
      fLocationChanged = moved > 0;
      fLastLocatedPoint = position;
      if (moved == 0) return;
      const G4NavigationHistory* old = oldTouchableToUpdate->KeptHistory();
      if (old == nullptr || !old->IsSameChain(fHistory)) oldTouchableToUpdate = CellTouchableForHere(true);
      return;
    }
  }
  LocateGlobalPointAndSetup(position, &direction, relativeSearch, false);
  if (!oldTouchableToUpdate) {
    oldTouchableToUpdate = TouchableForHere();
    return;
  }
  if (!fLocationChanged) return;
  // The search went elsewhere and came back (or started afresh): the old
  // touchable still serves when it names the same place.
  const G4NavigationHistory* old = oldTouchableToUpdate->KeptHistory();
  if (old != nullptr && old->IsSameChain(fHistory)) return;
  oldTouchableToUpdate = TouchableForHere();
}

G4VTouchable* G4Navigator::TouchableForHere()
{
  if (!fKeepTouchables) return CreateTouchableHistory();
  // Cells of a lattice are many and seldom met again soon: not kept.
  if (fTopParam != nullptr) return CellTouchableForHere(TopGrid() != nullptr);
  // The newest first: a track mostly goes back to where it just was.
  G4int k = fNextKept;
  for (G4int n = 0; n < kKeptTouchables; ++n) {
    k = k == 0 ? kKeptTouchables - 1 : k - 1;
    // A kept touchable moved up its history no longer names this chain.
    if (fKeptHistories[k] != nullptr && fKeptHistories[k]->IsSameChain(fHistory))
      return fKeptTouchables[k].operator->();
  }
  G4TouchableHistory* made = CreateTouchableHistory();
  fKeptTouchables[fNextKept] = made;
  fKeptHistories[fNextKept] = made->GetHistory();
  fNextKept = fNextKept + 1 == kKeptTouchables ? 0 : fNextKept + 1;
  return made;
}

void G4Navigator::KeepTouchables(G4bool keep)
{
  fKeepTouchables = keep;
  if (!keep) ForgetKeptTouchables();
}

void G4Navigator::ForgetKeptTouchables()
{
  for (G4int k = 0; k < kKeptTouchables; ++k) {
    fKeptTouchables[k] = G4TouchableHandle();
    fKeptHistories[k] = nullptr;
  }
  fNextKept = 0;
  for (G4int k = 0; k < kCellTouchables; ++k) {
    fCellTouchables[k] = G4TouchableHandle();
    fCellHistories[k] = nullptr;
  }
  fNextCellTouchable = 0;
}

void G4Navigator::LocateGlobalPointAndUpdateTouchable(const G4ThreeVector& position,
                                                      const G4ThreeVector& direction,
                                                      G4VTouchable* touchableToUpdate,
                                                      const G4bool relativeSearch)
{
  G4VPhysicalVolume* pv = LocateGlobalPointAndSetup(position, &direction, relativeSearch, false);
  touchableToUpdate->UpdateYourself(pv, &fHistory);
}

void G4Navigator::LocateGlobalPointAndUpdateTouchable(const G4ThreeVector& position,
                                                      G4VTouchable* touchableToUpdate,
                                                      const G4bool relativeSearch)
{
  G4VPhysicalVolume* pv = LocateGlobalPointAndSetup(position, nullptr, relativeSearch, true);
  touchableToUpdate->UpdateYourself(pv, &fHistory);
}


G4double G4Navigator::LocalSafety(const G4ThreeVector& lp)
{
  G4double safety;
  if (const G4RegularGrid* grid = TopGrid()) {
    safety = grid->DistanceToCellFaces(lp);
  } else {
    safety = TopSolid()->DistanceToOut(lp);
  }
  const G4LogicalVolume* logical = fHistory.GetTopVolume()->GetLogicalVolume();
  for (G4VPhysicalVolume* daughter : logical->GetDaughters()) {
    if (safety <= 0.) break;
    if (daughter->VolumeType() == kParameterised) {
      G4PVParameterised* param = AsParameterised(daughter);
      if (param == nullptr) continue;
      if (const G4RegularGrid* grid = param->GetRegularGrid()) {
        safety = std::min(safety, grid->DistanceToIn(lp));
      } else {
        for (G4int k = 0; k < param->GetMultiplicity(); ++k) {
          G4VSolid* solid = SetupCopy(param, k);
          G4ThreeVector dp = lp - param->GetTranslation();
          if (const G4RotationMatrix* rot = param->GetRotation()) dp = (*rot) * dp;
          safety = std::min(safety, solid->DistanceToIn(dp));
        }
      }
    } else {
      G4ThreeVector dp = lp - daughter->GetTranslation();
      if (const G4RotationMatrix* rot = daughter->GetRotation()) dp = (*rot) * dp;
      safety = std::min(safety, daughter->GetLogicalVolume()->GetSolid()->DistanceToIn(dp));
    }
  }
  return std::max(safety, 0.);
}

G4double G4Navigator::ComputeSafety(const G4ThreeVector& globalPoint, const G4double, const G4bool)
{
  if (fOutside) return 0.;
  return LocalSafety(fHistory.GetTopTransform().TransformPoint(globalPoint));
}

G4double G4Navigator::ComputeMaterialSafety(const G4ThreeVector& globalPoint)
{
  if (fOutside) return 0.;
  const G4ThreeVector lp = fHistory.GetTopTransform().TransformPoint(globalPoint);
  if (!IsInEmptyGridCell()) return LocalSafety(lp);
  // The safety of a cell holding nothing is that of its own faces (as
  // LocalSafety finds it, without looking for daughters): multiple
  // scattering asks this on many steps in a dose grid.
  const G4RegularGrid* grid = TopGrid();
  const G4double safety = std::max(grid->DistanceToCellFaces(lp), 0.);
  if (grid->HasOneMaterial(fTopParam))
    return std::max(safety, grid->DistanceToBlockFaces(fTopCell, lp));
  return safety + grid->SameMaterialLayers(fTopCell, fTopParam) * grid->GetSmallestWidth();
}

G4double G4Navigator::ComputeFreeLength(const G4ThreeVector& globalPoint,
                                        const G4ThreeVector& direction, G4double maxLength)
{
  const G4ThreeVector lastDirection = fLastStepDirection;
  const G4ThreeVector exitNormal = fExitNormal;
  const G4bool exitNormalValid = fExitNormalValid;
  const G4int nextCell[3] = {fNextCell[0], fNextCell[1], fNextCell[2]};
  const G4int nextAxis = fNextAxis, nextSide = fNextSide;
  const G4int zeroSteps = fNumberZeroSteps;
  // A first zero step is neither pushed on nor counted against the track.
  fNumberZeroSteps = 0;
  G4double safety = 0.;
  const G4double length = ComputeStep(globalPoint, direction, maxLength, safety);
  fLastStepDirection = lastDirection;
  fExitNormal = exitNormal;
  fExitNormalValid = exitNormalValid;
  for (G4int a = 0; a < 3; ++a) fNextCell[a] = nextCell[a];
  fNextAxis = nextAxis;
  fNextSide = nextSide;
  fNumberZeroSteps = zeroSteps;
  return length;
}


// A charged particle in a dose grid asks this on every step: the cell is a
// box with nothing inside, so its own faces are all there is to the safety and
// the step, with the same arithmetic as the general path.
inline G4double G4Navigator::CellStep(const G4RegularGrid& grid, const G4AffineTransform& toLocal,
                                      const G4ThreeVector& lp, const G4ThreeVector& lv,
                                      const G4double pCurrentProposedStepLength,
                                      G4double& pNewSafety)
{
  // Written out axis by axis: this runs on every step of a charged particle
  // in a dose grid.
  const G4double hx = grid.GetHalfWidth(0), hy = grid.GetHalfWidth(1), hz = grid.GetHalfWidth(2);
  const G4double px = lp.x(), py = lp.y(), pz = lp.z();
  G4double safety = std::min(kInfinity, hx - std::abs(px));
  safety = std::min(safety, hy - std::abs(py));
  safety = std::min(safety, hz - std::abs(pz));
  safety = std::max(safety, 0.);
  pNewSafety = safety;
  if (pCurrentProposedStepLength < safety) {
    fNumberZeroSteps = 0;
    return kInfinity;
  }

  const G4double vx = lv.x(), vy = lv.y(), vz = lv.z();
  G4double step = kInfinity;
  G4int exitAxis = -1;
  if (vx != 0.) {
    const G4double t = ((vx > 0. ? hx : -hx) - px) / vx;
    if (t < step) {
      step = t;
      exitAxis = 0;
    }
  }
  if (vy != 0.) {
    const G4double t = ((vy > 0. ? hy : -hy) - py) / vy;
    if (t < step) {
      step = t;
      exitAxis = 1;
    }
  }
  if (vz != 0.) {
    const G4double t = ((vz > 0. ? hz : -hz) - pz) / vz;
    if (t < step) {
      step = t;
      exitAxis = 2;
    }
  }
  step = std::max(step, 0.);
  const G4double unpushed = step;
  step = PushIfStuck(step);

  if (step > pCurrentProposedStepLength) return kInfinity;
  if (exitAxis < 0) {
    fExitNormal = toLocal.InverseTransformAxis(G4ThreeVector());
    return step;
  }
  const G4double v = exitAxis == 0 ? vx : (exitAxis == 1 ? vy : vz);
  const G4int side = v > 0. ? 1 : -1;
  G4double nc[3] = {0., 0., 0.};
  nc[exitAxis] = side;
  fExitNormal = toLocal.InverseTransformAxis(G4ThreeVector(nc[0], nc[1], nc[2]));
  fExitNormalValid = true;
  if (step == unpushed) {
    // Ends on the cell's own face (the lattice's frame is the cell's, shifted).
    fNextAxis = exitAxis;
    fNextSide = side;
    fNextCell[0] = fTopCell[0];
    fNextCell[1] = fTopCell[1];
    fNextCell[2] = fTopCell[2];
    fNextCell[exitAxis] += side;
  }
  return step;
}

G4double G4Navigator::ComputeStep(const G4ThreeVector& pGlobalPoint, const G4ThreeVector& pDirection,
                                  const G4double pCurrentProposedStepLength, G4double& pNewSafety)
{
  fLastStepDirection = pDirection;
  fExitNormalValid = false;
  fNextAxis = -1;
  if (fOutside) {
    pNewSafety = 0.;
    return kInfinity;
  }
  const G4AffineTransform& toLocal = fHistory.GetTopTransform();
  const G4ThreeVector lp = toLocal.TransformPoint(pGlobalPoint);
  const G4ThreeVector lv = toLocal.TransformAxis(pDirection);
  if (fTopParam != nullptr) {
    const G4RegularGrid* grid = fTopParam->GetRegularGrid();
    if (grid != nullptr && fTopParam->GetLogicalVolume()->GetNoDaughters() == 0)
      return CellStep(*grid, toLocal, lp, lv, pCurrentProposedStepLength, pNewSafety);
  }

  const G4double safety = LocalSafety(lp);
  pNewSafety = safety;
  if (pCurrentProposedStepLength < safety) {
    fNumberZeroSteps = 0;
    return kInfinity;
  }

  // Leaving the current volume.
  G4double step;
  G4ThreeVector normal;
  if (const G4RegularGrid* grid = TopGrid()) {
    // One cell of the lattice: the nearest of its three exit planes ahead.
    const G4double pc[3] = {lp.x(), lp.y(), lp.z()};
    const G4double vc[3] = {lv.x(), lv.y(), lv.z()};
    step = kInfinity;
    G4int exitAxis = -1;
    for (G4int a = 0; a < 3; ++a) {
      if (vc[a] == 0.) continue;
      const G4double h = grid->GetHalfWidth(a);
      const G4double t = ((vc[a] > 0. ? h : -h) - pc[a]) / vc[a];
      if (t < step) {
        step = t;
        exitAxis = a;
      }
    }
    step = std::max(step, 0.);
    G4double nc[3] = {0., 0., 0.};
    if (exitAxis >= 0) nc[exitAxis] = vc[exitAxis] > 0. ? 1. : -1.;
    normal.set(nc[0], nc[1], nc[2]);
  } else {
    G4bool validNormal = false;
    step = TopSolid()->DistanceToOut(lp, lv, true, &validNormal, &normal);
  }

  // Entering a daughter (placed, or one copy set up) before the exit.
  const auto enterDaughter = [&](const G4VSolid* solid, const G4VPhysicalVolume& placed) {
    const G4RotationMatrix* rot = placed.GetRotation();
    G4ThreeVector dp = lp - placed.GetTranslation();
    G4ThreeVector dv = lv;
    if (rot != nullptr) {
      dp = (*rot) * dp;
      dv = (*rot) * dv;
    }
    if (solid->DistanceToIn(dp) >= step) return;
    const G4double d = solid->DistanceToIn(dp, dv);
    if (d < step) {
      step = d;
      const G4ThreeVector n = -solid->SurfaceNormal(dp + d * dv);
      normal = rot != nullptr ? rot->inverse() * n : n;
    }
  };
  const G4LogicalVolume* logical = fHistory.GetTopVolume()->GetLogicalVolume();
  for (G4VPhysicalVolume* daughter : logical->GetDaughters()) {
    if (daughter->VolumeType() == kParameterised) {
      G4PVParameterised* param = AsParameterised(daughter);
      if (param == nullptr) continue;
      if (const G4RegularGrid* grid = param->GetRegularGrid()) {
        if (grid->DistanceToIn(lp) >= step) continue;
        const G4double d = grid->DistanceToIn(lp, lv);
        if (d < step) {
          step = d;
          // The face of the block that the ray crosses.
          const G4ThreeVector hit = lp + d * lv;
          const G4ThreeVector lo = grid->GetLowerCorner(), hi = grid->GetUpperCorner();
          const G4double hc[3] = {hit.x(), hit.y(), hit.z()};
          const G4double loc[3] = {lo.x(), lo.y(), lo.z()}, hic[3] = {hi.x(), hi.y(), hi.z()};
          G4double best = kInfinity;
          G4double nc[3] = {0., 0., 0.};
          for (G4int a = 0; a < 3; ++a) {
            const G4double dl = std::abs(hc[a] - loc[a]), dh = std::abs(hc[a] - hic[a]);
            if (dl < best) {
              best = dl;
              nc[0] = nc[1] = nc[2] = 0.;
              nc[a] = 1.;
            }
            if (dh < best) {
              best = dh;
              nc[0] = nc[1] = nc[2] = 0.;
              nc[a] = -1.;
            }
          }
          normal.set(nc[0], nc[1], nc[2]);
        }
      } else {
        for (G4int k = 0; k < param->GetMultiplicity(); ++k) {
          enterDaughter(SetupCopy(param, k), *param);
        }
      }
    } else {
      enterDaughter(daughter->GetLogicalVolume()->GetSolid(), *daughter);
    }
  }

  step = PushIfStuck(step);

  if (step > pCurrentProposedStepLength) return kInfinity;
  fExitNormal = toLocal.InverseTransformAxis(normal);
  fExitNormalValid = normal.mag2() > 0.;
  return step;
}

G4double G4Navigator::ComputeParameterisedStep(const G4ThreeVector& pGlobalPoint,
                                               const G4ThreeVector& pDirection,
                                               const G4double pCurrentProposedStepLength,
                                               G4double& pNewSafety, G4double& margin)
{
  // ComputeStep's own path for a cell holding nothing, which is where
  // IsInEmptyGridCell() holds.
  const G4RegularGrid* grid = TopGrid();
  if (grid == nullptr || fTopParam->GetLogicalVolume()->GetNoDaughters() != 0) {
    margin = -1.;
    return ComputeStep(pGlobalPoint, pDirection, pCurrentProposedStepLength, pNewSafety);
  }
  margin = grid->SameMaterialLayers(fTopCell, fTopParam) * grid->GetSmallestWidth();
  fLastStepDirection = pDirection;
  fExitNormalValid = false;
  fNextAxis = -1;
  const G4AffineTransform& toLocal = fHistory.GetTopTransform();
  return CellStep(*grid, toLocal, toLocal.TransformPoint(pGlobalPoint),
                  toLocal.TransformAxis(pDirection), pCurrentProposedStepLength, pNewSafety);
}

G4double G4Navigator::ComputeStepSkippingSameMaterial(const G4ThreeVector& pGlobalPoint,
                                                      const G4ThreeVector& pDirection,
                                                      const G4double pCurrentProposedStepLength,
                                                      G4double& pNewSafety)
{
  const G4double first =
    ComputeStep(pGlobalPoint, pDirection, pCurrentProposedStepLength, pNewSafety);
  const G4RegularGrid* grid = TopGrid();
  if (first == kInfinity || grid == nullptr || fHistory.GetDepth() == 0) return first;

  // Walk the lattice in the grid's frame (the mother's), cell by cell, as
  // long as the cells hold the same material. Exact for such a particle:
  // its interaction lengths run down the same way whatever faces it crosses.
  const G4AffineTransform& mother = fHistory.GetTransform(fHistory.GetDepth() - 1);
  const G4ThreeVector mp = mother.TransformPoint(pGlobalPoint);
  const G4ThreeVector mv = mother.TransformAxis(pDirection);
  G4int cell[3];
  if (!grid->Locate(mp, &mv, cell)) return first;
  const G4Material* material = fHistory.GetTopVolume()->GetLogicalVolume()->GetMaterial();
  G4VPVParameterisation* param = fTopParam->GetParameterisation();
  // Every cell of such a lattice has the material of this one: nothing to ask.
  const G4bool oneMaterial = grid->IsKnownToHoldOneMaterial();
  const G4double pc[3] = {mp.x(), mp.y(), mp.z()};
  const G4double vc[3] = {mv.x(), mv.y(), mv.z()};
  const G4ThreeVector low = grid->GetLowerCorner();
  const G4ThreeVector width = grid->GetCellSize();
  const G4double lc[3] = {low.x(), low.y(), low.z()};
  const G4double wc[3] = {width.x(), width.y(), width.z()};
  G4double next[3];
  G4double delta[3];
  G4int stepDir[3];
  for (G4int a = 0; a < 3; ++a) {
    if (vc[a] == 0.) {
      next[a] = kInfinity;
      delta[a] = kInfinity;
      stepDir[a] = 0;
      continue;
    }
    stepDir[a] = vc[a] > 0. ? 1 : -1;
    const G4double plane = lc[a] + (cell[a] + (vc[a] > 0. ? 1 : 0)) * wc[a];
    next[a] = std::max((plane - pc[a]) / vc[a], 0.);
    delta[a] = wc[a] / std::abs(vc[a]);
  }
  // Something nearer than the cell's own exit (a daughter) ends the step.
  if (first < std::min({next[0], next[1], next[2]}) - kCarTolerance) return first;
  G4double entered = 0.;  // where the ray entered the cell it is in
  G4int enteredAxis = 0;
  G4bool walked = false;
  if (oneMaterial) {
    // The walk below then meets, axis by axis, the crossings next[a],
    // next[a] + delta[a], ... (summed in turn, as it sums them) in the order
    // of their distances, the higher axis first among equal ones. Unless the
    // ray leaves the lattice on the way, it takes every crossing up to the
    // step's end and stops after the latest (the lowest axis among equal
    // ones), in the cell they lead to: counted here axis by axis.
    G4int count[3] = {0, 0, 0};
    G4double last[3] = {0., 0., 0.};
    G4bool leaves = false;
    for (G4int a = 0; a < 3 && !leaves; ++a) {
      if (stepDir[a] == 0) continue;
      const G4int room = stepDir[a] > 0 ? grid->GetCount(a) - 1 - cell[a] : cell[a];
      for (G4double t = next[a]; t <= pCurrentProposedStepLength; t += delta[a]) {
        if (count[a] == room) {
          leaves = true;
          break;
        }
        last[a] = t;
        ++count[a];
      }
    }
    if (!leaves) {
      G4int axis = -1;
      for (G4int a = 2; a >= 0; --a)
        if (count[a] > 0 && (axis < 0 || last[a] >= last[axis])) axis = a;
      if (axis < 0 || last[axis] <= 0.) return first;
      for (G4int a = 0; a < 3; ++a) cell[a] += stepDir[a] * count[a];
      entered = last[axis];
      enteredAxis = axis;
      walked = true;
    }
  }
  while (!walked) {
    const G4int axis =
      next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
    const G4double exit = next[axis];
    if (exit > pCurrentProposedStepLength) {
      // The step ends in this cell: stop on the face that led into it.
      if (entered <= 0.) return first;
      break;
    }
    entered = exit;
    enteredAxis = axis;
    cell[axis] += stepDir[axis];
    // The lattice ends, or the material changes: a real boundary.
    if (cell[axis] < 0 || cell[axis] >= grid->GetCount(axis)) break;
    if (!oneMaterial && param->ComputeMaterial(grid->CopyNo(cell), fTopParam, nullptr) != material)
      break;
    next[axis] += delta[axis];
  }
  if (entered <= first) return first;
  G4double nc[3] = {0., 0., 0.};
  nc[enteredAxis] = stepDir[enteredAxis];
  fExitNormal = mother.InverseTransformAxis(G4ThreeVector(nc[0], nc[1], nc[2]));
  fExitNormalValid = true;
  fNextAxis = enteredAxis;
  fNextSide = stepDir[enteredAxis];
  for (G4int a = 0; a < 3; ++a) fNextCell[a] = cell[a];
  return entered;
}

G4TouchableHistory* G4Navigator::CreateTouchableHistory() const
{
  return new G4TouchableHistory(fHistory);
}

G4TouchableHistory* G4Navigator::CreateTouchableHistory(const G4NavigationHistory* history) const
{
  return new G4TouchableHistory(*history);
}

G4TouchableHandle G4Navigator::CreateTouchableHistoryHandle() const
{
  return G4TouchableHandle(CreateTouchableHistory());
}

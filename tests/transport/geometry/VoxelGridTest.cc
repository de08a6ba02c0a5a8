#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "G4Navigator.hh"
#include "G4PVParameterised.hh"
#include "G4RegularGrid.hh"
#include "G4TouchableHistory.hh"
#include "G4VPVParameterisation.hh"
#include "GeometryFixture.hh"

class G4Material;

namespace
{
// Voxels numbered by a function of their indices, placed the way the
// program's dose grid places them: cell centres relative to the container's
// centre, a tag "material" per copy.
class GridParameterisation : public G4VPVParameterisation
{
public:
  using Numbering = std::function<G4int(G4int, G4int, G4int)>;

  GridParameterisation(G4int nx, G4int ny, G4int nz, G4ThreeVector size, Numbering numbering)
    : fN{nx, ny, nz}, fSize(size), fNumbering(std::move(numbering))
  {
    for (G4int iz = 0; iz < nz; ++iz) {
      for (G4int iy = 0; iy < ny; ++iy) {
        for (G4int ix = 0; ix < nx; ++ix) {
          const G4int k = fNumbering(ix, iy, iz);
          if (static_cast<std::size_t>(k) >= fCells.size()) fCells.resize(k + 1);
          fCells[k] = {ix, iy, iz};
        }
      }
    }
    fTags.resize(fCells.size());
  }

  void ComputeTransformation(const G4int k, G4VPhysicalVolume* pv) const override
  {
    pv->SetTranslation(Centre(k));
    pv->SetRotation(nullptr);
  }
  G4Material* ComputeMaterial(const G4int k, G4VPhysicalVolume*, const G4VTouchable*) override
  {
    ++materialCalls;
    return Tag(materialClass ? materialClass(k) : k);
  }

  G4ThreeVector Centre(G4int k) const
  {
    const auto& c = fCells[k];
    return G4ThreeVector((c[0] + 0.5 - 0.5 * fN[0]) * fSize.x(), (c[1] + 0.5 - 0.5 * fN[1]) * fSize.y(),
                         (c[2] + 0.5 - 0.5 * fN[2]) * fSize.z());
  }
  // A distinct pointer per copy, never dereferenced.
  G4Material* Tag(G4int k) const { return reinterpret_cast<G4Material*>(const_cast<char*>(&fTags[k])); }

  G4int materialCalls = 0;
  // When set, copies of one class share a material.
  std::function<G4int(G4int)> materialClass;

private:
  G4int fN[3];
  G4ThreeVector fSize;
  Numbering fNumbering;
  std::vector<std::array<G4int, 3>> fCells;
  std::vector<char> fTags;
};

GridParameterisation::Numbering Standard(G4int nx, G4int ny)
{
  return [nx, ny](G4int ix, G4int iy, G4int iz) { return ix + nx * (iy + ny * iz); };
}
}  // namespace

class VoxelGrid : public GeometryTest
{
protected:
  // A container of nx x ny x nz voxels of the given size, placed at origin
  // in a 1 m world, filled by the parameterisation.
  void Build(G4int nx, G4int ny, G4int nz, G4ThreeVector size, G4ThreeVector origin,
             GridParameterisation::Numbering numbering)
  {
    fWorldPV = MakeWorld(fWorld);
    G4LogicalVolume* container =
      BoxVolume("VoxelContainer", 0.5 * nx * size.x(), 0.5 * ny * size.y(), 0.5 * nz * size.z());
    fContainerPV = new G4PVPlacement(nullptr, origin, container, "VoxelContainerPhysical", fWorld, false, 0);
    fVoxel = BoxVolume("Voxel", 0.5 * size.x(), 0.5 * size.y(), 0.5 * size.z());
    fParam = std::make_unique<GridParameterisation>(nx, ny, nz, size, std::move(numbering));
    fGridPV = new G4PVParameterised("VoxelPhysical", fVoxel, container, kUndefined, nx * ny * nz,
                                    fParam.get());
    G4GeometryManager::GetInstance()->CloseGeometry();
    fNavigator.SetWorldVolume(fWorldPV);
    fReference.SetWorldVolume(fWorldPV);
  }

  // Walks a straight line through the geometry from p along unit v until it
  // leaves the world; records the copy number of every voxel crossed and
  // checks each step against the parameterisation's own placement.
  std::vector<G4int> Walk(G4ThreeVector p, const G4ThreeVector& v, G4double* lengthInGrid = nullptr)
  {
    std::vector<G4int> copies;
    G4double inGrid = 0.;
    G4TouchableHandle touchable;
    fNavigator.LocateGlobalPointAndUpdateTouchableHandle(p, v, touchable, false);
    for (G4int guard = 0; guard < 100000 && touchable->GetVolume() != nullptr; ++guard) {
      G4double safety;
      const G4double step = fNavigator.ComputeStep(p, v, 10. * m, safety);
      if (step == kInfinity) break;
      if (touchable->GetVolume() == fGridPV) {
        const G4int k = touchable->GetCopyNumber();
        copies.push_back(k);
        inGrid += step;
        // The middle of the step lies in the box the parameterisation put there.
        const G4ThreeVector local = (p + 0.5 * step * v) - fContainerPV->GetTranslation() - fParam->Centre(k);
        EXPECT_LE(std::abs(local.x()), fHalf.x() + 1e-9);
        EXPECT_LE(std::abs(local.y()), fHalf.y() + 1e-9);
        EXPECT_LE(std::abs(local.z()), fHalf.z() + 1e-9);
      }
      p += step * v;
      // Taken to the boundary, as transportation declares it: across a face
      // of the lattice the cell beyond is entered without a search, and must
      // be the one a search from the world finds.
      fNavigator.SetGeometricallyLimitedStep();
      fNavigator.LocateGlobalPointAndUpdateTouchableHandle(p, v, touchable);
      const G4int materialCalls = fParam->materialCalls;  // the walk's own are counted
      G4VPhysicalVolume* found = fReference.LocateGlobalPointAndSetup(p, &v, false, false);
      fParam->materialCalls = materialCalls;
      const G4int foundCopy = found != nullptr ? found->GetCopyNo() : -1;
      EXPECT_EQ(touchable->GetVolume(), found) << p;
      if (found == fGridPV) {
        EXPECT_EQ(touchable->GetCopyNumber(), foundCopy) << p;
      }
    }
    if (lengthInGrid != nullptr) *lengthInGrid = inGrid;
    return copies;
  }

  G4LogicalVolume* fWorld = nullptr;
  G4LogicalVolume* fVoxel = nullptr;
  G4VPhysicalVolume* fWorldPV = nullptr;
  G4VPhysicalVolume* fContainerPV = nullptr;
  G4PVParameterised* fGridPV = nullptr;
  std::unique_ptr<GridParameterisation> fParam;
  G4ThreeVector fHalf;
  G4Navigator fNavigator;
  G4Navigator fReference;
};

TEST_F(VoxelGrid, ThreeCellsOfTenMillimetres)
{
  Build(3, 1, 1, G4ThreeVector(10, 10, 10), G4ThreeVector(100, 0, 0), Standard(3, 1));
  fHalf = G4ThreeVector(5, 5, 5);
  const G4RegularGrid* grid = fGridPV->GetRegularGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetNx(), 3);
  EXPECT_TRUE(Near(grid->GetLowerCorner(), G4ThreeVector(-15, -5, -5), 1e-12));
  for (G4int k = 0; k < 3; ++k) EXPECT_NEAR(fParam->Centre(k).x(), -10. + 10. * k, 1e-12);

  struct Case
  {
    G4ThreeVector point;
    G4int copy;
    G4ThreeVector local;
  };
  const Case cases[] = {
    {{90, 0, 0}, 0, {0, 0, 0}},
    {{100, 1, 2}, 1, {0, 1, 2}},
    {{114, -4, 4}, 2, {4, -4, 4}},
    {{86, 0, 0}, 0, {-4, 0, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(fNavigator.LocateGlobalPointAndSetup(c.point, nullptr, false), fGridPV) << c.point;
    std::unique_ptr<G4TouchableHistory> t(fNavigator.CreateTouchableHistory());
    EXPECT_EQ(t->GetCopyNumber(), c.copy);
    EXPECT_EQ(t->GetVolume(1), fContainerPV);
    EXPECT_EQ(fVoxel->GetMaterial(), fParam->Tag(c.copy));
    EXPECT_TRUE(Near(fNavigator.GetCurrentLocalCoordinate(), c.local, 1e-12));
    EXPECT_TRUE(Near(t->GetTranslation(), G4ThreeVector(100, 0, 0) + fParam->Centre(c.copy), 1e-12));
  }
  // Safety inside a cell: its nearest face; still so after the geometry was
  // reopened (its lattice dropped) under the navigator's feet.
  fNavigator.LocateGlobalPointAndSetup(G4ThreeVector(103, 0, 0));
  EXPECT_NEAR(fNavigator.ComputeSafety(G4ThreeVector(103, 0, 0)), 2., 1e-12);
  G4GeometryManager::GetInstance()->OpenGeometry();
  G4double safety = 0.;
  EXPECT_NEAR(fNavigator.ComputeStep(G4ThreeVector(103, 0, 0), G4ThreeVector(0, 1, 0), 100., safety), 5., 1e-12);
  EXPECT_NEAR(safety, 2., 1e-12);
  G4GeometryManager::GetInstance()->CloseGeometry();
  // On the face between two cells the direction decides.
  const G4ThreeVector face(95, 0, 0), plusX(1, 0, 0), minusX(-1, 0, 0);
  fNavigator.LocateGlobalPointAndSetup(face, &plusX, false, false);
  EXPECT_EQ(fGridPV->GetCopyNo(), 1);
  fNavigator.LocateGlobalPointAndSetup(face, &minusX, true, false);
  EXPECT_EQ(fGridPV->GetCopyNo(), 0);

  // Along +x from the world's centre: into the container at 85, then cell by cell.
  G4ThreeVector p;
  fNavigator.LocateGlobalPointAndSetup(p, nullptr, false);
  const G4double expected[] = {85, 10, 10, 10, 885};
  const G4int copyAfter[] = {0, 1, 2, -1, -2};
  for (G4int i = 0; i < 5; ++i) {
    G4double safety;
    const G4double step = fNavigator.ComputeStep(p, plusX, 5000., safety);
    ASSERT_NEAR(step, expected[i], 1e-9) << "step " << i;
    p += step * plusX;
    G4bool valid;
    EXPECT_TRUE(Near(fNavigator.GetGlobalExitNormal(p, &valid), plusX, 0.));
    G4VPhysicalVolume* pv = fNavigator.LocateGlobalPointAndSetup(p, &plusX, true, false);
    if (copyAfter[i] >= 0) {
      ASSERT_EQ(pv, fGridPV);
      EXPECT_EQ(pv->GetCopyNo(), copyAfter[i]);
    } else if (copyAfter[i] == -1) {
      EXPECT_EQ(pv, fWorldPV);
    } else {
      EXPECT_EQ(pv, nullptr);
    }
  }
}

TEST_F(VoxelGrid, GridSmallerThanItsMother)
{
  // Three 10 mm cells spanning x in [-15, 15], y and z in [-5, 5], in a
  // mother reaching to x = +-25 and y, z = +-10.
  fWorldPV = MakeWorld(fWorld);
  G4LogicalVolume* container = BoxVolume("Container", 25, 10, 10);
  new G4PVPlacement(nullptr, G4ThreeVector(), container, "Container", fWorld, false, 0);
  fVoxel = BoxVolume("Voxel", 5, 5, 5);
  fParam = std::make_unique<GridParameterisation>(3, 1, 1, G4ThreeVector(10, 10, 10), Standard(3, 1));
  fGridPV = new G4PVParameterised("Cells", fVoxel, container, kUndefined, 3, fParam.get());
  fNavigator.SetWorldVolume(fWorldPV);
  ASSERT_NE(fGridPV->GetRegularGrid(), nullptr);

  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(G4ThreeVector(0, 7, 0))->GetName(), "Container");
  EXPECT_NEAR(fNavigator.ComputeSafety(G4ThreeVector(0, 7, 0)), 2., 1e-12);
  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(G4ThreeVector(-20, 0, 0))->GetName(), "Container");
  EXPECT_NEAR(fNavigator.ComputeSafety(G4ThreeVector(-20, 0, 0)), 5., 1e-12);

  // Along +x through the middle, and beside the cells.
  const G4ThreeVector plusX(1, 0, 0);
  for (const G4double y : {0., 7.}) {
    G4ThreeVector p(-24, y, 0);
    fNavigator.LocateGlobalPointAndSetup(p, nullptr, false);
    std::vector<G4double> steps;
    std::vector<G4int> copies;
    while (true) {
      G4double safety;
      const G4double step = fNavigator.ComputeStep(p, plusX, 100., safety);
      steps.push_back(step);
      p += step * plusX;
      G4VPhysicalVolume* pv = fNavigator.LocateGlobalPointAndSetup(p, &plusX, true, false);
      if (pv != fGridPV) break;
      copies.push_back(pv->GetCopyNo());
    }
    if (y == 0.) {
      EXPECT_EQ(steps, (std::vector<G4double>{9, 10, 10, 10}));
      EXPECT_EQ(copies, (std::vector<G4int>{0, 1, 2}));
    } else {
      EXPECT_EQ(steps, (std::vector<G4double>{49}));
      EXPECT_TRUE(copies.empty());
    }
  }
}

TEST_F(VoxelGrid, TouchableKeepsItsCopyAfterNavigationMovesOn)
{
  Build(3, 1, 1, G4ThreeVector(10, 10, 10), G4ThreeVector(), Standard(3, 1));
  const G4ThreeVector plusX(1, 0, 0);
  G4TouchableHandle pre;
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(G4ThreeVector(-12, 0, 0), plusX, pre, false);
  G4TouchableHandle post = pre;
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(G4ThreeVector(-5, 0, 0), plusX, post);
  ASSERT_NE(pre(), post());
  // The shared volume was moved to copy 1; the first touchable still speaks
  // of copy 0, its volume and material included.
  EXPECT_EQ(fGridPV->GetCopyNo(), 1);
  EXPECT_EQ(pre->GetVolume()->GetCopyNo(), 0);
  EXPECT_EQ(pre->GetVolume()->GetLogicalVolume()->GetMaterial(), fParam->Tag(0));
  EXPECT_EQ(post->GetVolume()->GetCopyNo(), 1);
  EXPECT_EQ(post->GetVolume()->GetLogicalVolume()->GetMaterial(), fParam->Tag(1));
}

// From a cell, a relocation to any point finds what a search from the world
// finds: a cell beside the one the face leads to (a displacement along the
// face), a far cell, a corner, the same cell, and places out of the lattice.
TEST_F(VoxelGrid, RelocationFromACellFindsWhatASearchFromTheWorldFinds)
{
  Build(5, 5, 1, G4ThreeVector(10, 10, 10), G4ThreeVector(), Standard(5, 5));
  fNavigator.KeepTouchables(true);
  const G4ThreeVector start(-12, -12, 0);
  const struct
  {
    G4ThreeVector point;
    G4ThreeVector direction;
    G4bool geometryLimited;
  } cases[] = {
    {{-5, 8, 0}, {1, 0, 0}, true},         // on the face ahead, three cells aside
    {{3, 3, 0}, {0, 0, 1}, false},         // inside a far cell
    {{-15, -15, 0}, {-1, 0, 0}, true},     // on an edge, moving along one face
    {{-15, -15, 0}, {0.6, 0.8, 0}, true},  // the same edge, into the diagonal cell
    {{-12, -12, 3}, {0, 0, 1}, false},     // the same cell
    {{30, 0, 0}, {1, 0, 0}, false},        // beside the lattice
    {{-12, -12, 5}, {0, 0, 1}, true},      // leaving it by its top face
  };
  for (const auto& c : cases) {
    G4TouchableHandle touchable;
    fNavigator.LocateGlobalPointAndUpdateTouchableHandle(start, c.direction, touchable, false);
    ASSERT_EQ(touchable->GetCopyNumber(), 6);
    const G4VTouchable* before = touchable();
    if (c.geometryLimited) fNavigator.SetGeometricallyLimitedStep();
    fNavigator.LocateGlobalPointAndUpdateTouchableHandle(c.point, c.direction, touchable);
    G4VPhysicalVolume* found = fReference.LocateGlobalPointAndSetup(c.point, &c.direction, false, false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(touchable->GetVolume(), found) << c.point;
    if (found != fGridPV) continue;
    const G4int copy = found->GetCopyNo();
    EXPECT_EQ(touchable->GetCopyNumber(), copy) << c.point;
    EXPECT_EQ(touchable->GetVolume()->GetLogicalVolume()->GetMaterial(), fParam->Tag(copy));
    EXPECT_EQ(touchable() == before, copy == 6) << c.point;
    // Where the navigator now is, a step is computed from the cell found.
    G4double safety = 0.;
    fNavigator.ComputeStep(c.point, c.direction, 100., safety);
    const G4ThreeVector local = c.point - fParam->Centre(copy);
    EXPECT_NEAR(safety, std::max(0., 5. - std::max({std::abs(local.x()), std::abs(local.y()), std::abs(local.z())})), 1e-9);
  }
}

// After a step to a cell's face, the point may have been moved along the
// face (multiple scattering's displacement): wherever it lies on the face,
// near the sides of the cell's row, on them within tolerance or beyond
// them, the relocation finds the cell a search from the world finds.
TEST_F(VoxelGrid, PointMovedAlongTheFaceAStepEndedOnIsFoundAsASearchFindsIt)
{
  Build(5, 5, 1, G4ThreeVector(10, 10, 10), G4ThreeVector(1e-3, 2e-3, 0), Standard(5, 5));
  fNavigator.KeepTouchables(true);
  const G4ThreeVector start(-11.999, -11.998, 0.), plusX(1, 0, 0);
  const G4double face = -4.999;  // cell 6's face ahead; its row is y in [-14.998, -4.998]
  for (const G4double y : {-11.998, -14.998 + 1e-7, -4.998 - 1e-7, -14.998 + 1e-10,
                           -4.998 - 1e-10, -4.998 + 1e-10, -3., -16.}) {
    G4TouchableHandle touchable;
    fNavigator.LocateGlobalPointAndUpdateTouchableHandle(start, plusX, touchable, false);
    ASSERT_EQ(touchable->GetCopyNumber(), 6);
    G4double safety = 0.;
    ASSERT_NEAR(fNavigator.ComputeStep(start, plusX, 100., safety), 7., 1e-12);
    fNavigator.SetGeometricallyLimitedStep();
    const G4ThreeVector point(face, y, 1.);
    fNavigator.LocateGlobalPointAndUpdateTouchableHandle(point, plusX, touchable);
    G4VPhysicalVolume* found = fReference.LocateGlobalPointAndSetup(point, &plusX, false, false);
    ASSERT_EQ(found, fGridPV) << y;
    EXPECT_EQ(touchable->GetCopyNumber(), found->GetCopyNo()) << y;
    EXPECT_TRUE(Near(touchable->GetTranslation(), fContainerPV->GetTranslation() + fParam->Centre(found->GetCopyNo()), 1e-12)) << y;
  }
}

// Walking a grid, the navigator fills its touchables again once nothing
// else holds them; one still held (by a step point, a hit) keeps its place.
TEST_F(VoxelGrid, HeldTouchablesKeepTheirCellsWhileFreeOnesAreFilledAgain)
{
  Build(5, 1, 1, G4ThreeVector(10, 10, 10), G4ThreeVector(), Standard(5, 1));
  fNavigator.KeepTouchables(true);
  const G4ThreeVector plusX(1, 0, 0);
  std::vector<G4TouchableHandle> held;
  G4TouchableHandle touchable;
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(G4ThreeVector(-22, 0, 0), plusX, touchable, false);
  for (G4int round = 0; round < 2; ++round) {
    for (G4int k = 0; k < 5; ++k) {
      const G4double x = -22. + 10. * k;
      if (k > 0) {
        G4double safety;
        ASSERT_NEAR(fNavigator.ComputeStep(G4ThreeVector(x - 10., 0, 0), plusX, 100., safety), 7., 1e-9);
        fNavigator.SetGeometricallyLimitedStep();
        fNavigator.LocateGlobalPointAndUpdateTouchableHandle(G4ThreeVector(x - 3., 0, 0), plusX, touchable);
      }
      ASSERT_EQ(touchable->GetCopyNumber(), k);
      // A touchable filled again names its cell as a new one would, to the
      // last bit of its transform.
      const std::unique_ptr<G4TouchableHistory> fresh(fNavigator.CreateTouchableHistory());
      EXPECT_TRUE(touchable->GetHistory()->GetTopTransform() == fresh->GetHistory()->GetTopTransform());
      EXPECT_TRUE(touchable->GetHistory()->IsSameChain(*fresh->GetHistory()));
      EXPECT_TRUE(Near(touchable->GetTranslation(), fParam->Centre(k), 1e-12)) << k;
      EXPECT_EQ(touchable->GetVolume()->GetLogicalVolume()->GetMaterial(), fParam->Tag(k));
      // The first round holds every other cell's touchable, the second none.
      if (round == 0 && k % 2 == 0) held.push_back(touchable);
    }
    fNavigator.LocateGlobalPointAndUpdateTouchableHandle(G4ThreeVector(-22, 0, 0), plusX, touchable, false);
  }
  for (std::size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(held[i]->GetCopyNumber(), static_cast<G4int>(2 * i));
    EXPECT_EQ(held[i]->GetVolume()->GetCopyNo(), static_cast<G4int>(2 * i));
    EXPECT_EQ(held[i]->GetVolume()->GetLogicalVolume()->GetMaterial(), fParam->Tag(2 * i));
  }
}

TEST_F(VoxelGrid, TrackStuckOnACellFaceIsPushedOn)
{
  // Found in copy 0 on its face with copy 1 and asked to move into copy 1
  // without being relocated: no progress, until the navigator pushes it.
  Build(3, 1, 1, G4ThreeVector(10, 10, 10), G4ThreeVector(), Standard(3, 1));
  const G4ThreeVector face(-5, 0, 0), plusX(1, 0, 0), minusX(-1, 0, 0);
  ASSERT_EQ(fNavigator.LocateGlobalPointAndSetup(face, &minusX, false, false), fGridPV);
  ASSERT_EQ(fGridPV->GetCopyNo(), 0);
  std::vector<G4double> steps;
  for (G4int i = 0; i < 11; ++i) {
    G4double safety = -1.;
    steps.push_back(fNavigator.ComputeStep(face, plusX, 100., safety));
    EXPECT_EQ(safety, 0.);
  }
  for (G4int i = 0; i < 10; ++i) EXPECT_EQ(steps[i], 0.) << i;
  EXPECT_GT(steps[10], 0.);
  EXPECT_LT(steps[10], 1e-3);
  // The pushed step names no cell to enter: the search finds copy 1.
  fNavigator.SetGeometricallyLimitedStep();
  G4TouchableHandle touchable;
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(face + steps[10] * plusX, plusX, touchable);
  EXPECT_EQ(touchable->GetCopyNumber(), 1);
}

TEST(TouchableHandle, HandlesShareATouchableAndACopyStartsUnheld)
{
  auto* touchable = new G4TouchableHistory;
  G4TouchableHandle a(touchable);
  G4TouchableHandle b;
  b = touchable;  // the same object: shared, not owned twice
  EXPECT_EQ(a.GetCount(), 2u);
  {
    G4TouchableHandle c = a;
    EXPECT_EQ(b.GetCount(), 3u);
  }
  EXPECT_EQ(a.GetCount(), 2u);
  const G4TouchableHistory copy(*touchable);
  G4TouchableHandle d(new G4TouchableHistory(copy));
  EXPECT_EQ(d.GetCount(), 1u);
  a = G4TouchableHandle();
  EXPECT_EQ(b.GetCount(), 1u);
  EXPECT_EQ(b(), touchable);
}

TEST_F(VoxelGrid, RaysThroughALargeGridVisitTheRightCopies)
{
  const G4int nx = 20, ny = 15, nz = 10;
  const G4ThreeVector size(2, 3, 4);
  fHalf = 0.5 * size;
  const G4ThreeVector origin(-30, 40, 7);
  // Numberings: the usual one, z fastest, and a shuffle (kept as a table).
  std::vector<G4int> shuffled(nx * ny * nz);
  std::iota(shuffled.begin(), shuffled.end(), 0);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  const GridParameterisation::Numbering numberings[] = {
    Standard(nx, ny),
    [=](G4int ix, G4int iy, G4int iz) { return iz + nz * (iy + ny * ix); },
    [=](G4int ix, G4int iy, G4int iz) { return shuffled[ix + nx * (iy + ny * iz)]; },
  };
  for (const auto& numbering : numberings) {
    Build(nx, ny, nz, size, origin, numbering);
    ASSERT_NE(fGridPV->GetRegularGrid(), nullptr);

    // A ray along the diagonal of the block, from outside to outside.
    const G4ThreeVector lo = origin - 0.5 * G4ThreeVector(nx * size.x(), ny * size.y(), nz * size.z());
    const G4ThreeVector hi = 2. * origin - lo;
    const G4ThreeVector v = (hi - lo).unit();
    G4double inGrid = 0.;
    const std::vector<G4int> copies = Walk(lo - 50. * v, v, &inGrid);
    EXPECT_NEAR(inGrid, (hi - lo).mag(), 1e-9);

    // Every cell the ray crosses, in order, from the lattice's own arithmetic.
    std::vector<G4int> expected;
    G4int last = -1;
    const G4int samples = 200000;
    for (G4int i = 0; i < samples; ++i) {
      const G4ThreeVector q = lo + ((i + 0.5) / samples) * (hi - lo);
      const G4int ix = static_cast<G4int>((q.x() - lo.x()) / size.x());
      const G4int iy = static_cast<G4int>((q.y() - lo.y()) / size.y());
      const G4int iz = static_cast<G4int>((q.z() - lo.z()) / size.z());
      const G4int k = numbering(ix, iy, iz);
      if (k != last) expected.push_back(k);
      last = k;
    }
    EXPECT_EQ(copies, expected);

    // Random rays: every step in a voxel lies in the right box (checked in Walk).
    std::mt19937 engine(3);
    std::uniform_real_distribution<G4double> flat(-1., 1.);
    for (G4int r = 0; r < 20; ++r) {
      const G4ThreeVector start = origin + G4ThreeVector(flat(engine) * 15, flat(engine) * 20, flat(engine) * 15);
      const G4ThreeVector dir = G4ThreeVector(flat(engine), flat(engine), flat(engine)).unit();
      EXPECT_FALSE(Walk(start, dir).empty());
    }
    TearDown();
  }
}

TEST_F(VoxelGrid, ProgramSizedGridIsWalkedByArithmetic)
{
  // 100 x 100 x 100 voxels: a walk along an axis crosses 100 of them and
  // asks each copy's material once, whatever the number of copies.
  Build(100, 100, 100, G4ThreeVector(1, 1, 1), G4ThreeVector(), Standard(100, 100));
  fHalf = G4ThreeVector(0.5, 0.5, 0.5);
  const G4RegularGrid* grid = fGridPV->GetRegularGrid();
  ASSERT_NE(grid, nullptr);
  fParam->materialCalls = 0;
  const std::vector<G4int> copies = Walk(G4ThreeVector(-0.3, 20.2, -80), G4ThreeVector(0, 0, 1));
  ASSERT_EQ(copies.size(), 100u);
  for (G4int iz = 0; iz < 100; ++iz) EXPECT_EQ(copies[iz], 49 + 100 * (70 + 100 * iz));
  EXPECT_EQ(fParam->materialCalls, 100);
}

// How far the material around a cell stays its own: layers of cells, from
// the block's outer layer and from any cell touching another material (by a
// face, an edge or a corner), as brute force counts them; the navigator adds
// them to the safety it reports as the distance to another material, or,
// when the block holds one material, reports the distance to its faces.
// After a step to a face, the cell across it is found from the face alone,
// wherever along the face the point was taken; it must be the cell Locate
// finds, and a point that is not on that face (or leaves the block) must be
// left to Locate.
TEST_F(VoxelGrid, CellAcrossAFaceIsTheOneLocateFinds)
{
  Build(5, 5, 1, G4ThreeVector(10, 10, 10), G4ThreeVector(), Standard(5, 5));
  const G4RegularGrid* grid = fGridPV->GetRegularGrid();
  ASSERT_NE(grid, nullptr);
  const G4int into[3] = {3, 2, 0};  // entered by its lower x face, at x = 5
  const G4int beyond[3] = {5, 2, 0};
  const struct
  {
    const G4int* next;
    G4ThreeVector point;
    G4ThreeVector direction;
    G4bool found;
  } cases[] = {
    {into, {5, 0, 0}, {1, 0.1, 0}, true},                   // on the face of the cell
    {into, {5 + 1e-10, 0, 0}, {1, 0, 0}, true},             // within tolerance of it
    {into, {5, 12, 2}, {1, 0, 0.5}, true},                  // moved along it into a neighbour
    {into, {5, 15, 0}, {1, 0.1, 0}, true},                  // on an edge, into the upper cell
    {into, {5, 15, 0}, {1, -0.1, 0}, true},                 // the same edge, into the lower one
    {into, {5, -24, -5}, {1, 0, 0}, true},                  // on the block's lower z face
    {into, {5.001, 0, 0}, {1, 0, 0}, false},                // off the face
    {into, {5, 0, 0}, {-1, 0, 0}, false},                   // moving away from the cell
    {into, {5, 0, 0}, {0, 1, 0}, false},                    // moving along the face
    {into, {5, 30, 0}, {1, 0, 0}, false},                   // along the face out of the block
    {beyond, {25, 0, 0}, {1, 0, 0}, false},                 // the face is the block's own
  };
  for (const auto& c : cases) {
    G4int across[3] = {-1, -1, -1};
    const G4bool found = grid->LocateAcrossFace(c.next, 0, 1, c.point, c.direction, across);
    EXPECT_EQ(found, c.found) << c.point << " " << c.direction;
    if (!found) continue;
    G4int located[3] = {-1, -1, -1};
    ASSERT_TRUE(grid->Locate(c.point, &c.direction, located)) << c.point;
    for (G4int a = 0; a < 3; ++a) EXPECT_EQ(across[a], located[a]) << c.point << " axis " << a;
  }
  // Downwards across the upper x face of cell 1.
  const G4int down[3] = {1, 2, 0};
  const G4ThreeVector point(-5, 3, 0), direction(-1, 0, 0);
  G4int across[3] = {-1, -1, -1};
  ASSERT_TRUE(grid->LocateAcrossFace(down, 0, -1, point, direction, across));
  EXPECT_EQ(across[0], 1);
  EXPECT_EQ(across[1], 2);
}

// A photon's step passes faces between cells of one material and ends on
// the face by which it enters the cell where the proposed length ends (or
// where the lattice ends): where a walk cell by cell would have entered that
// cell. The same whether every cell is known to hold the material or the
// cells are asked one by one.
TEST_F(VoxelGrid, SkippingFacesOfOneMaterialEndsWhereTheWalkCellByCellEnds)
{
  const G4int n = 6;
  Build(n, n, n, G4ThreeVector(2, 2, 2), G4ThreeVector(), Standard(n, n));
  const struct
  {
    G4ThreeVector start;
    G4ThreeVector direction;
    G4double length;
  } cases[] = {
    {{-5, -5, -5}, {1, 0, 0}, 3.},                                // along an axis
    {{-5, -5, -5}, G4ThreeVector(1, 1, 1).unit(), 4.},            // through cell corners
    {{-5.5, -4.2, -3.1}, G4ThreeVector(0.3, 0.5, 0.81).unit(), 5.},  // oblique
    {{-5, -5, -5}, {1, 0, 0}, 0.5},                               // within the first cell
    {{-3, -5, -5}, G4ThreeVector(-1, 0.2, 0).unit(), 30.},        // out of the lattice
    {{-3, -3.64, -5}, G4ThreeVector(-1, 0.45, 0).unit(), 4.5},    // out, a face beyond
    {{-5, -4, -5}, {0, 1, 0}, 5.},                                // from a face
  };
  for (const G4bool uniform : {true, false}) {
    SCOPED_TRACE(uniform ? "one material" : "a far cell of another material");
    G4GeometryManager::GetInstance()->OpenGeometry();
    fParam->materialClass = [&](G4int k) { return !uniform && k == n * n * n - 1 ? 1 : 0; };
    G4GeometryManager::GetInstance()->CloseGeometry();
    ASSERT_EQ(fGridPV->GetRegularGrid()->HasOneMaterial(fGridPV), uniform);
    for (const auto& c : cases) {
      // The walk, cell by cell.
      G4ThreeVector p = c.start;
      G4double travelled = 0., enteredAt = 0.;
      G4VPhysicalVolume* last = fReference.LocateGlobalPointAndSetup(p, &c.direction, false, false);
      G4int lastCopy = last->GetCopyNo();
      for (G4int guard = 0; guard < 1000; ++guard) {
        G4double safety = 0.;
        const G4double step = fReference.ComputeStep(p, c.direction, c.length - travelled, safety);
        if (step == kInfinity) break;
        travelled += step;
        p = c.start + travelled * c.direction;
        fReference.SetGeometricallyLimitedStep();
        last = fReference.LocateGlobalPointAndSetup(p, &c.direction, true, false);
        if (last != fGridPV) break;
        lastCopy = last->GetCopyNo();
        enteredAt = travelled;
      }
      const G4bool leftGrid = last != fGridPV;
      const G4double expected = leftGrid ? travelled : (enteredAt > 0. ? enteredAt : kInfinity);

      G4TouchableHandle touchable;
      fNavigator.LocateGlobalPointAndUpdateTouchableHandle(c.start, c.direction, touchable, false);
      G4double safety = 0.;
      const G4double skipped =
        fNavigator.ComputeStepSkippingSameMaterial(c.start, c.direction, c.length, safety);
      if (expected == kInfinity) {
        EXPECT_EQ(skipped, kInfinity) << c.start << " " << c.direction;
        continue;
      }
      EXPECT_NEAR(skipped, expected, 1e-9) << c.start << " " << c.direction;
      fNavigator.SetGeometricallyLimitedStep();
      fNavigator.LocateGlobalPointAndUpdateTouchableHandle(c.start + skipped * c.direction,
                                                           c.direction, touchable);
      ASSERT_EQ(touchable->GetVolume() == fGridPV, !leftGrid) << c.start << " " << c.direction;
      if (!leftGrid) {
        EXPECT_EQ(touchable->GetCopyNumber(), lastCopy) << c.start << " " << c.direction;
      }
    }
  }
}

TEST_F(VoxelGrid, SameMaterialLayersReachToTheNearestOtherMaterial)
{
  const G4int n = 9;
  Build(n, n, n, G4ThreeVector(2, 2, 2), G4ThreeVector(), Standard(n, n));
  const auto index = [n](const G4int c[3]) { return c[0] + n * (c[1] + n * c[2]); };
  const G4int odd[3] = {6, 4, 3};
  for (const G4bool uniform : {true, false}) {
    SCOPED_TRACE(uniform ? "one material" : "one cell of another material");
    G4GeometryManager::GetInstance()->OpenGeometry();
    fParam->materialClass = [&](G4int k) { return !uniform && k == index(odd) ? 1 : 0; };
    G4GeometryManager::GetInstance()->CloseGeometry();
    const G4RegularGrid* grid = fGridPV->GetRegularGrid();
    ASSERT_NE(grid, nullptr);
    G4int c[3];
    for (c[2] = 0; c[2] < n; ++c[2]) {
      for (c[1] = 0; c[1] < n; ++c[1]) {
        for (c[0] = 0; c[0] < n; ++c[0]) {
          G4int expected = n, fromOdd = 0;
          for (G4int a = 0; a < 3; ++a) {
            expected = std::min({expected, c[a], n - 1 - c[a]});
            fromOdd = std::max(fromOdd, std::abs(c[a] - odd[a]));
          }
          if (!uniform) expected = std::min(expected, std::max(fromOdd - 1, 0));
          ASSERT_EQ(grid->SameMaterialLayers(c, fGridPV), expected) << c[0] << " " << c[1] << " " << c[2];
        }
      }
    }
    // A point 0.3 mm from the faces of cell (3, 4, 3), three cells from the
    // odd one and from the outer layer: two or three layers of 2 mm.
    const G4ThreeVector p(-2.7, 0.5, -2.5);
    fNavigator.LocateGlobalPointAndSetup(p, nullptr, false);
    ASSERT_EQ(fGridPV->GetCopyNo(), 3 + n * (4 + n * 3));
    EXPECT_NEAR(fNavigator.ComputeSafety(p), 0.3, 1e-12);
    EXPECT_NEAR(fNavigator.ComputeMaterialSafety(p), 0.3 + 2. * (uniform ? 3 : 2), 1e-12);
    // In the block's outer layer, 0.3 mm from a face between cells and
    // 0.7 mm from the block's face: one material reaches that face.
    const G4ThreeVector q(0.7, 0.5, -8.3);
    fNavigator.LocateGlobalPointAndSetup(q, nullptr, false);
    EXPECT_NEAR(fNavigator.ComputeSafety(q), 0.3, 1e-12);
    EXPECT_NEAR(fNavigator.ComputeMaterialSafety(q), uniform ? 0.7 : 0.3, 1e-12);
  }
}

namespace
{
// Boxes of 10 mm with centres 20 mm apart: not a lattice that fills its block.
class SpacedParameterisation : public G4VPVParameterisation
{
public:
  void ComputeTransformation(const G4int k, G4VPhysicalVolume* pv) const override
  {
    pv->SetTranslation(G4ThreeVector(-20. + 20. * k, 0, 0));
  }
};
}  // namespace

TEST_F(VoxelGrid, OtherParameterisationsAreSearchedCopyByCopy)
{
  fWorldPV = MakeWorld(fWorld);
  G4LogicalVolume* container = BoxVolume("Container", 30, 10, 10);
  new G4PVPlacement(nullptr, G4ThreeVector(), container, "Container", fWorld, false, 0);
  fVoxel = BoxVolume("Voxel", 5, 5, 5);
  SpacedParameterisation spaced;
  fGridPV = new G4PVParameterised("Spaced", fVoxel, container, kXAxis, 3, &spaced);
  G4GeometryManager::GetInstance()->CloseGeometry();
  EXPECT_EQ(fGridPV->GetRegularGrid(), nullptr);
  fNavigator.SetWorldVolume(fWorldPV);

  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(G4ThreeVector(21, 0, 0)), fGridPV);
  EXPECT_EQ(fGridPV->GetCopyNo(), 2);
  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(G4ThreeVector(10, 0, 0))->GetName(), "Container");

  const G4ThreeVector plusX(1, 0, 0);
  G4ThreeVector p(-28, 0, 0);
  fNavigator.LocateGlobalPointAndSetup(p, nullptr, false);
  const G4double expected[] = {3, 10, 10, 10, 10, 10, 5};
  const char* inside[] = {"Spaced", "Container", "Spaced", "Container", "Spaced", "Container", "World"};
  const G4int copies[] = {0, 0, 1, 0, 2, 0, 0};
  for (G4int i = 0; i < 7; ++i) {
    G4double safety;
    const G4double step = fNavigator.ComputeStep(p, plusX, 1000., safety);
    ASSERT_NEAR(step, expected[i], 1e-9) << "step " << i;
    p += step * plusX;
    G4VPhysicalVolume* pv = fNavigator.LocateGlobalPointAndSetup(p, &plusX, true, false);
    ASSERT_EQ(pv->GetName(), inside[i]) << "step " << i;
    if (pv == fGridPV) {
      EXPECT_EQ(pv->GetCopyNo(), copies[i]);
    }
  }
}

/*
 * Recognises parameterised copies that tile a box-shaped block, and measures distances to that
 * block as a whole. Analyse moves the volume through all its copies twice: first to derive the
 * size and number of the cells, then to record which copy fills which cell. The result is a
 * numbering formula or, failing that, a table. FindSameMaterialLayers later adds, for a block of
 * mixed materials, how far each cell is from the nearest change of material.
 */
#include "G4RegularGrid.hh"

#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "G4LogicalVolume.hh"
#include "G4VPVParameterisation.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VSolid.hh"
#include "geomdefs.hh"
#include "globals.hh"

namespace
{
// Puts a parameterised volume back as it was after the analysis moved it
// through all its copies.
class VolumeStateKeeper
{
public:
  // Reads the solid through the logical volume, which must therefore not be null; Analyse tests
  // this first.
  explicit VolumeStateKeeper(G4VPhysicalVolume* pv)
    : fVolume(pv), fCopyNo(pv->GetCopyNo()), fTranslation(pv->GetTranslation()),
      fRotation(pv->GetRotation()), fSolid(pv->GetLogicalVolume()->GetSolid())
  {
  }
  ~VolumeStateKeeper()
  {
    fVolume->SetCopyNo(fCopyNo);
    fVolume->SetTranslation(fTranslation);
    fVolume->SetRotation(fRotation);
    fVolume->GetLogicalVolume()->SetSolid(fSolid);
  }
  VolumeStateKeeper(const VolumeStateKeeper&) = delete;
  VolumeStateKeeper& operator=(const VolumeStateKeeper&) = delete;

private:
  G4VPhysicalVolume* fVolume;
  G4int fCopyNo;
  G4ThreeVector fTranslation;
  G4RotationMatrix* fRotation;
  G4VSolid* fSolid;
};
}  // namespace

G4ThreeVector G4RegularGrid::GetUpperCorner() const
{
  return G4ThreeVector(fLow[0] + fN[0] * fWidth[0], fLow[1] + fN[1] * fWidth[1],
                       fLow[2] + fN[2] * fWidth[2]);
}

std::unique_ptr<G4RegularGrid> G4RegularGrid::Analyse(G4VPhysicalVolume* pv)
{
  if (pv == nullptr || !pv->IsParameterised()) return nullptr;
  G4VPVParameterisation* param = pv->GetParameterisation();
  const G4int n = pv->GetMultiplicity();
  if (param == nullptr || n < 1 || pv->GetLogicalVolume() == nullptr) return nullptr;

  // From here on, every return, early or not, restores the volume through the keeper's destructor.
  const VolumeStateKeeper keeper(pv);
  const G4double tolerance = kCarTolerance;

  // First pass: every copy must be the same unrotated box; find the span of
  // the centres.
  G4VSolid* box = nullptr;
  G4ThreeVector half;
  G4double lowCentre[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
  G4double highCentre[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
  for (G4int k = 0; k < n; ++k) {
    G4VSolid* solid = param->ComputeSolid(k, pv);
    if (k == 0) {
      // The type is compared by name, and later copies must return this same solid object: a
      // separate box of equal size is turned down.
      if (solid == nullptr || solid->GetEntityType() != "G4Box") return nullptr;
      box = solid;
    } else if (solid != box) {
      return nullptr;
    }
    solid->ComputeDimensions(param, k, pv);
    G4ThreeVector lo, hi;
    solid->BoundingLimits(lo, hi);
    if (k == 0) {
      half = hi;
      // Written as a negated test so that a NaN is refused as well as zero or a negative size.
      if (!(half.x() > 0. && half.y() > 0. && half.z() > 0.)) return nullptr;
    }
    // A box centred on its origin has lo = -half and hi = half; each copy must match the first
    // copy's size within the tolerance.
    if ((hi - half).mag() > tolerance || (lo + half).mag() > tolerance) return nullptr;

    param->ComputeTransformation(k, pv);
    const G4RotationMatrix* rotation = pv->GetRotation();
    if (rotation != nullptr && !rotation->isIdentity()) return nullptr;
    const G4ThreeVector t = pv->GetTranslation();
    for (G4int a = 0; a < 3; ++a) {
      lowCentre[a] = std::min(lowCentre[a], t[a]);
      highCentre[a] = std::max(highCentre[a], t[a]);
    }
  }

  std::unique_ptr<G4RegularGrid> grid(new G4RegularGrid);
  std::int64_t cells = 1;
  for (G4int a = 0; a < 3; ++a) {
    grid->fHalf[a] = half[a];
    grid->fWidth[a] = 2. * half[a];
    grid->fInvWidth[a] = 1. / grid->fWidth[a];
    // The block begins half a box before the lowest centre. With centres from -15 to 15 and a half
    // width of 5, fLow is -20, the span is 30 / 10 = 3 and there are 4 cells.
    grid->fLow[a] = lowCentre[a] - half[a];
    const G4double span = (highCentre[a] - lowCentre[a]) * grid->fInvWidth[a];
    // n copies cannot fill a row longer than this, and refusing it here keeps huge values away
    // from the conversion to G4int.
    if (span > n) return nullptr;
    grid->fN[a] = static_cast<G4int>(std::llround(span)) + 1;
    cells *= grid->fN[a];
  }
  // With as many cells as copies, and no cell taken twice in the second pass, no cell can be left
  // empty.
  if (cells != n) return nullptr;
  grid->fHalfTolerance = 0.5 * tolerance;
  // The half width less half the tolerance and a rounding margin that grows with the box.
  for (G4int a = 0; a < 3; ++a)
    grid->fClearOfSides[a] = grid->fHalf[a] - grid->fHalfTolerance - kClearOfRounding * grid->fHalf[a];
  grid->fSmallestWidth = std::min({grid->fWidth[0], grid->fWidth[1], grid->fWidth[2]});
  grid->fSolid = box;

  // Second pass: every centre on the lattice, every cell filled exactly once;
  // remember which copy fills which cell.
  std::vector<G4int> table(static_cast<std::size_t>(n), -1);
  for (G4int k = 0; k < n; ++k) {
    param->ComputeTransformation(k, pv);
    const G4ThreeVector t = pv->GetTranslation();
    G4int cell[3];
    for (G4int a = 0; a < 3; ++a) {
      const G4double u = (t[a] - lowCentre[a]) * grid->fInvWidth[a];
      const long long i = std::llround(u);
      if (i < 0 || i >= grid->fN[a]) return nullptr;
      // The offset is measured from the ideal centre, not from the neighbour, so small errors
      // cannot add up along a row. With width 10 and a lowest centre of -15, a centre at 5.1
      // rounds to cell 2, whose ideal centre is 5, and is refused for being 0.1 off.
      if (std::abs(t[a] - (lowCentre[a] + i * grid->fWidth[a])) > tolerance) return nullptr;
      cell[a] = static_cast<G4int>(i);
    }
    // x runs fastest, then y, then z: in a block of 4 x 3 cells per layer, cell (1, 2, 1) has
    // index 1 + 4 * (2 + 3 * 1) = 21.
    G4int& slot = table[cell[0] + grid->fN[0] * (cell[1] + grid->fN[1] * cell[2])];
    if (slot != -1) return nullptr;
    slot = k;
  }

  // A linear numbering needs no table.
  const G4int nx = grid->fN[0], ny = grid->fN[1];
  // The strides are read off the first neighbour along each axis, and are 0 where there is just
  // one cell. In a 2 x 2 x 3 block numbered with z fastest they are 6, 3 and 1, so cell (1, 0, 2)
  // holds copy 8. Negative strides, from numbering that runs backwards, work too.
  grid->fOffset = table[0];
  grid->fStride[0] = nx > 1 ? table[1] - table[0] : 0;
  grid->fStride[1] = ny > 1 ? table[nx] - table[0] : 0;
  grid->fStride[2] = grid->fN[2] > 1 ? table[nx * ny] - table[0] : 0;
  G4bool linear = true;
  // The first neighbours only suggest a formula; it holds only if every cell agrees with it.
  for (G4int iz = 0; iz < grid->fN[2] && linear; ++iz) {
    for (G4int iy = 0; iy < ny && linear; ++iy) {
      for (G4int ix = 0; ix < nx; ++ix) {
        const G4int expected =
          grid->fOffset + grid->fStride[0] * ix + grid->fStride[1] * iy + grid->fStride[2] * iz;
        if (table[ix + nx * (iy + ny * iz)] != expected) {
          linear = false;
          break;
        }
      }
    }
  }
  if (!linear) grid->fTable = std::move(table);
  return grid;
}

// Returns 0 from inside the block and kInfinity on a miss. v must be a unit vector for the result
// to be a length. From x = -30 along +x, a block from -20 to 20 gives the interval 10 to 50, hence
// 10.
G4double G4RegularGrid::DistanceToIn(const G4ThreeVector& p, const G4ThreeVector& v) const
{
  // Slab method: the ray's parameter interval inside each pair of planes.
  const G4double pc[3] = {p.x(), p.y(), p.z()};
  const G4double vc[3] = {v.x(), v.y(), v.z()};
  G4double tEnter = 0.;
  G4double tLeave = kInfinity;
  for (G4int a = 0; a < 3; ++a) {
    const G4double lo = fLow[a];
    const G4double hi = fLow[a] + fN[a] * fWidth[a];
    // A ray parallel to these planes never crosses them: it misses if it runs outside them, and
    // otherwise this axis sets no limit.
    if (vc[a] == 0.) {
      if (pc[a] < lo - fHalfTolerance || pc[a] > hi + fHalfTolerance) return kInfinity;
      continue;
    }
    const G4double inv = 1. / vc[a];
    G4double t0 = (lo - pc[a]) * inv;
    G4double t1 = (hi - pc[a]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    tEnter = std::max(tEnter, t0);
    tLeave = std::min(tLeave, t1);
  }
  // A path through the block shorter than half the tolerance counts as a miss, which covers grazed
  // corners, points about to leave and blocks behind the ray.
  if (tEnter > tLeave - fHalfTolerance) return kInfinity;
  return tEnter;
}

G4double G4RegularGrid::DistanceToIn(const G4ThreeVector& p) const
{
  const G4double pc[3] = {p.x(), p.y(), p.z()};
  G4double safety = 0.;
  for (G4int a = 0; a < 3; ++a) {
    const G4double lo = fLow[a];
    const G4double hi = fLow[a] + fN[a] * fWidth[a];
    // Takes the largest excess over the three axes, which never exceeds the true distance. A point
    // 3 beyond the block in x and 4 in y gets 4, where the true distance is 5.
    safety = std::max(safety, std::max(lo - pc[a], pc[a] - hi));
  }
  return safety;
}

void G4RegularGrid::FindSameMaterialLayers(G4VPhysicalVolume* pv) const
{
  // Set for a uniform block too, where fUniform is the whole answer and the layers are not
  // computed.
  fLayersKnown = true;
  const std::size_t nx = static_cast<std::size_t>(fN[0]), ny = static_cast<std::size_t>(fN[1]),
                    nz = static_cast<std::size_t>(fN[2]);
  const std::size_t cells = nx * ny * nz;
  std::vector<const G4Material*> material(cells);
  G4VPVParameterisation* param = pv->GetParameterisation();
  G4bool uniform = true;
  for (std::size_t k = 0; k < cells; ++k) {
    // Undoes the x-fastest index: with nx = 4 and ny = 3, k = 21 gives x = 1, y = 5 % 3 = 2 and z
    // = 21 / 12 = 1.
    const G4int cell[3] = {static_cast<G4int>(k % nx), static_cast<G4int>((k / nx) % ny),
                           static_cast<G4int>(k / (nx * ny))};
    material[k] = param->ComputeMaterial(CopyNo(cell), pv, nullptr);
    // Materials are compared by pointer, so two separate objects with equal contents count as
    // different.
    uniform = uniform && material[k] == material[0];
  }
  fUniform = uniform;
  if (uniform) return;

  // Chessboard distance from each cell to the nearest cell that touches
  // another material (by a face, an edge or a corner) or lies on the block's
  // outer layer: two raster passes over the 26 neighbours.
  constexpr std::uint8_t kFar = 255;
  // When both passes are done, a cell of value d has its own material in every cell up to d steps
  // away, and all of these lie inside the block. Values stop at 255, which then means at least
  // 255.
  fLayers.assign(cells, kFar);
  const auto index = [&](std::size_t x, std::size_t y, std::size_t z) { return x + nx * (y + ny * z); };
  for (std::size_t z = 0; z < nz; ++z) {
    for (std::size_t y = 0; y < ny; ++y) {
      for (std::size_t x = 0; x < nx; ++x) {
        const std::size_t k = index(x, y, z);
        // Besides setting the outer layer to 0, this keeps the neighbour indices below within the
        // block.
        if (x == 0 || y == 0 || z == 0 || x + 1 == nx || y + 1 == ny || z + 1 == nz) {
          fLayers[k] = 0;
          continue;
        }
        G4bool touches = false;
        for (std::size_t dz = 0; dz < 3 && !touches; ++dz)
          for (std::size_t dy = 0; dy < 3 && !touches; ++dy)
            for (std::size_t dx = 0; dx < 3 && !touches; ++dx)
              touches = material[index(x + dx - 1, y + dy - 1, z + dz - 1)] != material[k];
        if (touches) fLayers[k] = 0;
      }
    }
  }
  // Lowers a cell to one more than its smallest neighbour already handled in this pass; sign = -1
  // mirrors the neighbours for the backward pass.
  const auto relax = [&](std::size_t x, std::size_t y, std::size_t z, G4int sign) {
    std::uint8_t& d = fLayers[index(x, y, z)];
    if (d == 0) return;
    // The 13 neighbours met earlier in this pass's order.
    for (G4int dz = -1; dz <= 0; ++dz) {
      for (G4int dy = -1; dy <= 1; ++dy) {
        for (G4int dx = -1; dx <= 1; ++dx) {
          // Skips the cell itself and those not yet reached, leaving 9 cells of the previous
          // layer, 3 of the previous row and 1 before it in the row.
          if (dz == 0 && (dy > 0 || (dy == 0 && dx >= 0))) continue;
          const std::size_t qx = x + static_cast<std::size_t>(sign * dx);
          const std::size_t qy = y + static_cast<std::size_t>(sign * dy);
          const std::size_t qz = z + static_cast<std::size_t>(sign * dz);
          if (qx >= nx || qy >= ny || qz >= nz) continue;  // wrapped below zero too
          const std::uint8_t q = fLayers[index(qx, qy, qz)];
          // q + 1 is computed as an int, so 255 does not wrap to 0.
          if (q + 1 < d) d = static_cast<std::uint8_t>(q + 1);
        }
      }
    }
  };
  // This pass carries distances from the low sides only. Taken along a single line, seven cells
  // with 0 at both ends become 0 1 2 3 4 5 0.
  for (std::size_t z = 0; z < nz; ++z)
    for (std::size_t y = 0; y < ny; ++y)
      for (std::size_t x = 0; x < nx; ++x) relax(x, y, z, 1);
  // The backward pass brings in the high sides and turns that line into 0 1 2 3 2 1 0. The
  // counters are unsigned, so each is tested before it is decremented and index 0 is still
  // visited.
  for (std::size_t z = nz; z-- > 0;)
    for (std::size_t y = ny; y-- > 0;)
      for (std::size_t x = nx; x-- > 0;) relax(x, y, z, -1);
}

#ifndef G4RegularGrid_hh
#define G4RegularGrid_hh

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "G4ThreeVector.hh"
#include "G4Types.hh"
#include "globals.hh"

class G4Material;
class G4VPhysicalVolume;
class G4VSolid;

// The copies of a parameterised volume seen as a lattice: equal, unrotated
// boxes that tile a rectangular block of the mother without gap or overlap.
// Navigation then finds the copy under a point by arithmetic and walks from
// cell to cell along a ray (a 3-D digital differential analyser), at a cost
// that does not depend on the number of copies.
//
// Which copy number sits in which cell is read from the parameterisation
// itself, so any numbering is followed; the usual ix + nx (iy + ny iz) and
// any other linear one are kept as strides, others as a table.
class G4RegularGrid
{
public:
  // Asks the parameterisation of a parameterised volume where every copy lies
  // and what shape it has; nullptr unless the copies form such a grid. The
  // volume is left as it was found.
  static std::unique_ptr<G4RegularGrid> Analyse(G4VPhysicalVolume* pv);

  G4int GetNx() const { return fN[0]; }
  G4int GetNy() const { return fN[1]; }
  G4int GetNz() const { return fN[2]; }
  G4int GetNoCells() const { return fN[0] * fN[1] * fN[2]; }
  G4int GetCount(G4int axis) const { return fN[axis]; }
  // Edge lengths of one cell.
  G4ThreeVector GetCellSize() const { return G4ThreeVector(fWidth[0], fWidth[1], fWidth[2]); }
  G4double GetHalfWidth(G4int axis) const { return fHalf[axis]; }
  // The distance from a point of a cell's own frame to the cell's nearest
  // face (negative outside it).
  G4double DistanceToCellFaces(const G4ThreeVector& p) const
  {
    G4double safety = std::min(kInfinity, fHalf[0] - std::abs(p.x()));
    safety = std::min(safety, fHalf[1] - std::abs(p.y()));
    return std::min(safety, fHalf[2] - std::abs(p.z()));
  }
  // Corners of the block in the mother's frame.
  G4ThreeVector GetLowerCorner() const { return G4ThreeVector(fLow[0], fLow[1], fLow[2]); }
  G4ThreeVector GetUpperCorner() const;
  // The box shared by every copy.
  G4VSolid* GetSolid() const { return fSolid; }

  [[gnu::always_inline]] G4int CopyNo(const G4int cell[3]) const
  {
    if (fTable.empty()) return fOffset + fStride[0] * cell[0] + fStride[1] * cell[1] + fStride[2] * cell[2];
    return fTable[cell[0] + fN[0] * (cell[1] + fN[1] * cell[2])];
  }
  // Centre of a cell in the mother's frame.
  G4ThreeVector CellCentre(const G4int cell[3]) const
  {
    return G4ThreeVector(fLow[0] + (cell[0] + 0.5) * fWidth[0], fLow[1] + (cell[1] + 0.5) * fWidth[1],
                         fLow[2] + (cell[2] + 0.5) * fWidth[2]);
  }

  // The cell holding a point of the mother's frame; false when the point is
  // outside the block. A point on a face shared by two cells (within half the
  // surface tolerance) goes to the cell the direction points into; without a
  // direction, or moving along the face, to the one inside the block, the
  // upper one when both are.
  G4bool Locate(const G4ThreeVector& p, const G4ThreeVector* direction, G4int cell[3]) const
  {
    const G4double pc[3] = {p.x(), p.y(), p.z()};
    G4double vc[3] = {0., 0., 0.};
    if (direction != nullptr) {
      vc[0] = direction->x();
      vc[1] = direction->y();
      vc[2] = direction->z();
    }
    for (G4int a = 0; a < 3; ++a)
      if (!LocateOnAxis(a, pc[a], vc[a], cell[a])) return false;
    return true;
  }

  // Locate for a point that a ray moving along an axis (side +1: upwards,
  // -1: downwards) brings onto the face by which it enters a cell, wherever
  // the point lies along that face: the cell across the face on that axis,
  // the others found as Locate finds them. False when the point is not on
  // that face (or the face is outside the block), or lies outside the block;
  // Locate then has the answer.
  [[gnu::always_inline]] G4bool LocateAcrossFace(const G4int next[3], G4int axis, G4int side,
                                                 const G4ThreeVector& p,
                                                 const G4ThreeVector& direction,
                                                 G4int cell[3]) const
  {
    // Asked after nearly every step of a charged particle in a dose grid:
    // written for each axis, so that the others are known when compiled.
    if (axis == 0) return LocateAcrossFaceOf<0>(next, side, p, direction, cell);
    if (axis == 1) return LocateAcrossFaceOf<1>(next, side, p, direction, cell);
    return LocateAcrossFaceOf<2>(next, side, p, direction, cell);
  }

  // LocateAcrossFace for the common case, from the cell the ray leaves
  // (from, whose copy number is fromCopy) by its own face, with the point
  // also given in that cell's frame (lp, a translation of p): the cell
  // across, and its copy number, when the point lies well inside the
  // layers of from along the face, so that LocateAcrossFace, reading the
  // same point in the lattice's frame, finds that cell whatever the rounding
  // of either frame; otherwise false, and LocateAcrossFace decides.
  [[gnu::always_inline]] G4bool CrossOwnFace(const G4int from[3], G4int fromCopy, G4int axis,
                                             G4int side, const G4ThreeVector& p,
                                             const G4ThreeVector& lp,
                                             const G4ThreeVector& direction, G4int cell[3],
                                             G4int& copyNo) const
  {
    if (axis == 0) return CrossOwnFaceOf<0>(from, fromCopy, side, p, lp, direction, cell, copyNo);
    if (axis == 1) return CrossOwnFaceOf<1>(from, fromCopy, side, p, lp, direction, cell, copyNo);
    return CrossOwnFaceOf<2>(from, fromCopy, side, p, lp, direction, cell, copyNo);
  }

  // How many layers of cells around a cell hold its material: every cell
  // within that many steps along the axes and diagonals (the cube of cells
  // centred on it) has the same material, and none lies outside the block.
  // A point of the cell is then at least this many smallest widths further
  // from another material than from the cell's own faces. The materials are
  // asked of the parameterisation of pv once, on first use.
  G4int SameMaterialLayers(const G4int cell[3], G4VPhysicalVolume* pv) const
  {
    if (!fLayersKnown) FindSameMaterialLayers(pv);
    if (fUniform) {
      // Asked on every step of a charged particle: without branches.
      const G4int x = std::min(cell[0], fN[0] - 1 - cell[0]);
      const G4int y = std::min(cell[1], fN[1] - 1 - cell[1]);
      const G4int z = std::min(cell[2], fN[2] - 1 - cell[2]);
      return std::min(x, std::min(y, z));
    }
    return fLayers[static_cast<std::size_t>(cell[0] + fN[0] * (cell[1] + fN[1] * cell[2]))];
  }
  G4double GetSmallestWidth() const { return fSmallestWidth; }
  // Whether every cell was found to hold the same material, without asking
  // the parameterisation when that is not known yet.
  G4bool IsKnownToHoldOneMaterial() const { return fLayersKnown && fUniform; }
  // Whether every cell holds the same material (asked of the
  // parameterisation of pv once, on first use).
  G4bool HasOneMaterial(G4VPhysicalVolume* pv) const
  {
    if (!fLayersKnown) FindSameMaterialLayers(pv);
    return fUniform;
  }
  // Distance from a point of a cell's own frame to the nearest outer face of
  // the block.
  G4double DistanceToBlockFaces(const G4int cell[3], const G4ThreeVector& lp) const
  {
    const G4double pc[3] = {lp.x(), lp.y(), lp.z()};
    G4double distance = DBL_MAX;
    for (G4int a = 0; a < 3; ++a) {
      const G4double fromLower = (cell[a] + 0.5) * fWidth[a] + pc[a];
      distance = std::min({distance, fromLower, fN[a] * fWidth[a] - fromLower});
    }
    return std::max(distance, 0.);
  }

  // Distance along a unit direction from a point (mother's frame) outside the
  // block to the block; kInfinity when the ray misses it.
  G4double DistanceToIn(const G4ThreeVector& p, const G4ThreeVector& v) const;
  // Isotropic distance from an outside point to the block (0 inside).
  G4double DistanceToIn(const G4ThreeVector& p) const;

private:
  G4RegularGrid() = default;
  // LocateAcrossFace for a face across axis A.
  template <G4int A>
  [[gnu::always_inline]] G4bool LocateAcrossFaceOf(const G4int next[3], G4int side,
                                                   const G4ThreeVector& p,
                                                   const G4ThreeVector& direction,
                                                   G4int cell[3]) const
  {
    constexpr G4int B = A == 0 ? 1 : 0;
    constexpr G4int C = A == 2 ? 1 : 2;
    const G4int n = next[A];
    if (n < 0 || n >= fN[A] || direction[A] * side <= 0.) return false;
    const G4double fromLower = p[A] - (fLow[A] + n * fWidth[A]);
    const G4double fromFace = side > 0 ? fromLower : fWidth[A] - fromLower;
    if (!(std::abs(fromFace) <= fHalfTolerance)) return false;
    cell[A] = n;
    return LocateAlongFace(B, next[B], p[B], direction[B], cell[B]) &&
           LocateAlongFace(C, next[C], p[C], direction[C], cell[C]);
  }
  // CrossOwnFace for a face across axis A.
  template <G4int A>
  [[gnu::always_inline]] G4bool CrossOwnFaceOf(const G4int from[3], G4int fromCopy, G4int side,
                                               const G4ThreeVector& p, const G4ThreeVector& lp,
                                               const G4ThreeVector& direction, G4int cell[3],
                                               G4int& copyNo) const
  {
    constexpr G4int B = A == 0 ? 1 : 0;
    constexpr G4int C = A == 2 ? 1 : 2;
    const G4int n = from[A] + side;
    if (n < 0 || n >= fN[A] || direction[A] * side <= 0.) return false;
    // On the face: decided as LocateAcrossFace decides it.
    const G4double fromLower = p[A] - (fLow[A] + n * fWidth[A]);
    const G4double fromFace = side > 0 ? fromLower : fWidth[A] - fromLower;
    if (!(std::abs(fromFace) <= fHalfTolerance)) return false;
    // Along the face: clear of the layer's sides by far more than the two
    // frames' readings of the point can differ.
    if (!(std::abs(lp[B]) < fClearOfSides[B] && std::abs(lp[C]) < fClearOfSides[C])) return false;
    cell[A] = n;
    cell[B] = from[B];
    cell[C] = from[C];
    copyNo = fTable.empty() ? fromCopy + side * fStride[A] : CopyNo(cell);
    return true;
  }
  // LocateOnAxis for a coordinate along a face, which has mostly stayed
  // within the layer k it started in (clear of its planes: Locate puts it
  // there).
  [[gnu::always_inline]] G4bool LocateAlongFace(G4int a, G4int k, G4double coordinate, G4double v,
                                               G4int& index) const
  {
    const G4double fromLower = coordinate - (fLow[a] + k * fWidth[a]);
    if (k >= 0 && k < fN[a] && fromLower > fHalfTolerance && fWidth[a] - fromLower > fHalfTolerance) {
      index = k;
      return true;
    }
    return LocateOnAxis(a, coordinate, v, index);
  }
  // Locate along one axis: the layer of cells holding a coordinate, v the
  // direction's component there.
  [[gnu::always_inline]] G4bool LocateOnAxis(G4int a, G4double coordinate, G4double v,
                                            G4int& index) const
  {
    const G4double u = (coordinate - fLow[a]) * fInvWidth[a];
    // Far outside: also keeps the conversion below within range.
    if (!(u > -1. && u < fN[a] + 1.)) return false;
    G4int i = static_cast<G4int>(u + 1.) - 1;  // floor, for u > -1
    // Within tolerance of the plane below the cell, or of the one above.
    const G4double fromLower = coordinate - (fLow[a] + i * fWidth[a]);
    G4int plane = -1;
    if (fromLower <= fHalfTolerance) plane = i;
    else if (fWidth[a] - fromLower <= fHalfTolerance) plane = i + 1;
    if (plane >= 0) {
      if (v > 0.) i = plane;
      else if (v < 0.) i = plane - 1;
      else i = plane < fN[a] ? plane : plane - 1;
    }
    if (i < 0 || i >= fN[a]) return false;
    index = i;
    return true;
  }
  void FindSameMaterialLayers(G4VPhysicalVolume* pv) const;

  G4int fN[3] = {1, 1, 1};
  G4double fLow[3] = {0., 0., 0.};
  G4double fWidth[3] = {0., 0., 0.};
  G4double fHalf[3] = {0., 0., 0.};
  G4double fInvWidth[3] = {0., 0., 0.};
  G4double fHalfTolerance = 0.;
  // How far from a cell's centre, along each axis, a point is known to lie
  // within the cell's layer whichever frame it was read in: the half-width
  // less the tolerance and a millionth of the half-width (coordinates read
  // in two frames differ by a few of their last bits, under 1e-12 of the
  // geometry's extent).
  static constexpr G4double kClearOfRounding = 1e-6;
  G4double fClearOfSides[3] = {0., 0., 0.};
  G4double fSmallestWidth = 0.;
  G4int fOffset = 0;
  G4int fStride[3] = {0, 0, 0};
  std::vector<G4int> fTable;
  G4VSolid* fSolid = nullptr;
  // Worked out from the materials on first use (see SameMaterialLayers).
  mutable G4bool fLayersKnown = false;
  mutable G4bool fUniform = false;
  mutable std::vector<std::uint8_t> fLayers;
};

#endif

/*
 * Walks a geometry tree and hands the meshes of visible volumes to a scene handler. Description
 * first checks the top volume, then recurses: transforms build up from mother to daughter while a
 * limited depth counts down. Ordinary volumes take one path; parameterised ones take another,
 * which sets up the shared volume and solid copy by copy and puts them back afterwards, or draws
 * one outline when the copies are too many. FindVolume is a separate search that yields a volume
 * together with its mother's transform, the form the constructor takes.
 */
#include "G4PhysicalVolumeModel.hh"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <sstream>

#include "G4LogicalVolume.hh"
#include "G4PVParameterised.hh"
#include "G4PhysicalVolumeStore.hh"
#include "G4Polyhedron.hh"
#include "G4RegularGrid.hh"
#include "G4SolidMesh.hh"
#include "G4VPVParameterisation.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VSceneHandler.hh"
#include "G4VSolid.hh"
#include "G4VisAttributes.hh"
#include "G4ios.hh"

namespace
{
// Growing box of points; starts empty.
struct Bounds
{
  // Inverted limits make the first point added set both ends on each axis.
  G4double lo[3] = {std::numeric_limits<G4double>::max(), std::numeric_limits<G4double>::max(),
                    std::numeric_limits<G4double>::max()};
  G4double hi[3] = {std::numeric_limits<G4double>::lowest(),
                    std::numeric_limits<G4double>::lowest(),
                    std::numeric_limits<G4double>::lowest()};
  void Add(const G4Point3D& p)
  {
    const G4double c[3] = {p.x(), p.y(), p.z()};
    for (G4int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], c[a]);
      hi[a] = std::max(hi[a], c[a]);
    }
  }
  // The eight corners of a solid's bounding box, moved by t.
  void AddSolid(const G4VSolid& solid, const G4Transform3D& t)
  {
    G4ThreeVector pMin, pMax;
    solid.BoundingLimits(pMin, pMax);
    // Bits 0, 1 and 2 of i pick the x, y and z limit: i = 5 gives (max x, min y, max z). All eight
    // corners are needed because t may rotate the box.
    for (G4int i = 0; i < 8; ++i)
      Add(t * G4Point3D(i & 1 ? pMax.x() : pMin.x(), i & 2 ? pMax.y() : pMin.y(),
                        i & 4 ? pMax.z() : pMin.z()));
  }
  // Testing x is enough, since Add updates the three axes together.
  G4bool IsEmpty() const { return lo[0] > hi[0]; }
};

G4Polyhedron* OutlineBox(const G4ThreeVector& lo, const G4ThreeVector& hi)
{
  std::array<G4ThreeVector, 8> corner;
  for (G4int i = 0; i < 8; ++i) {
    // For i = 6, k is 2 and the corner is (+x,+y) on the high face.
    const G4int k = i & 3;
    // (-x,-y), (+x,-y), (+x,+y), (-x,+y) on each face, low face first.
    const G4bool highX = k == 1 || k == 2;
    const G4bool highY = k >= 2;
    corner[i] =
      G4ThreeVector(highX ? hi.x() : lo.x(), highY ? hi.y() : lo.y(), i >= 4 ? hi.z() : lo.z());
  }
  return G4SolidMesh::Hexahedron(corner);
}

const G4VisAttributes& AttributesOf(const G4LogicalVolume* lv)
{
  // Shared by the volumes without attributes of their own; being static, it stays valid behind the
  // returned reference.
  static const G4VisAttributes defaults;
  const G4VisAttributes* va = lv->GetVisAttributes();
  return va != nullptr ? *va : defaults;
}
}  // namespace

G4PhysicalVolumeModel::G4PhysicalVolumeModel(G4VPhysicalVolume* pVPV, G4int requestedDepth,
                                             const G4Transform3D& modelTransformation)
  : fpTopPV(pVPV),
    fRequestedDepth(requestedDepth),
    fTransform(modelTransformation),
    fIsWorld(pVPV != nullptr && pVPV->GetMotherLogical() == nullptr)
{
  fType = "G4PhysicalVolumeModel";
  if (fpTopPV == nullptr) {
    fGlobalTag = fType;
    fGlobalDescription = fType + " (no volume)";
    return;
  }
  // Copied now so that Validate can name the volume after it has been deleted.
  fTopPVName = fpTopPV->GetName();
  std::ostringstream tag;
  // A volume World with copy number 0 gives "G4PhysicalVolumeModel World:0"; G4Scene compares this
  // text, as the global description, to refuse duplicates.
  tag << fType << ' ' << fTopPVName << ':' << fpTopPV->GetCopyNo();
  fGlobalTag = tag.str();
  fGlobalDescription = fGlobalTag;

  // The extent covers the top volume's own solid; daughters are not visited.
  Bounds bounds;
  if (const G4VSolid* solid = fpTopPV->GetLogicalVolume()->GetSolid())
    bounds.AddSolid(*solid, fTransform * Placement(fpTopPV));
  if (!bounds.IsEmpty())
    fExtent = G4VisExtent(bounds.lo[0], bounds.hi[0], bounds.lo[1], bounds.hi[1], bounds.lo[2],
                          bounds.hi[2]);
}

G4bool G4PhysicalVolumeModel::Validate(G4bool warn)
{
  const G4PhysicalVolumeStore* store = G4PhysicalVolumeStore::GetInstance();
  // The pointer is looked up by address and not dereferenced, so the check works after the volume
  // is gone.
  const G4bool valid =
    fpTopPV != nullptr && std::find(store->begin(), store->end(), fpTopPV) != store->end();
  if (!valid && warn)
    G4cout << "WARNING: G4PhysicalVolumeModel: volume \"" << fTopPVName
           << "\" no longer exists and is not drawn." << G4endl;
  return valid;
}

G4Transform3D G4PhysicalVolumeModel::Placement(const G4VPhysicalVolume* pv)
{
  return G4Transform3D(pv->GetObjectRotationValue(), pv->GetTranslation());
}

// motherTransform is both input and output: the caller sets it to the transform of top's mother, a
// match returns with it placing the found volume's mother, and a failed search leaves it as it
// was.
G4VPhysicalVolume* G4PhysicalVolumeModel::FindVolume(G4VPhysicalVolume* top, const G4String& name,
                                                     G4int copyNo, G4Transform3D& motherTransform)
{
  if (top == nullptr) return nullptr;
  if (top->GetName() == name && (copyNo < 0 || top->GetCopyNo() == copyNo)) return top;
  if (top->IsParameterised()) return nullptr;
  const G4Transform3D mother = motherTransform;
  const G4Transform3D here = mother * Placement(top);
  for (G4VPhysicalVolume* daughter : top->GetLogicalVolume()->GetDaughters()) {
    motherTransform = here;
    if (G4VPhysicalVolume* found = FindVolume(daughter, name, copyNo, motherTransform))
      return found;
  }
  motherTransform = mother;
  return nullptr;
}

void G4PhysicalVolumeModel::DescribeYourselfTo(G4VSceneHandler& sceneHandler)
{
  // The volume may have gone with a rebuilt geometry: never follow a
  // dangling pointer.
  if (!Validate(false)) return;
  DescribeAndDescend(fpTopPV, fRequestedDepth, fTransform, sceneHandler);
}

void G4PhysicalVolumeModel::DescribeAndDescend(G4VPhysicalVolume* pv, G4int depth,
                                               const G4Transform3D& motherTransform,
                                               G4VSceneHandler& sceneHandler)
{
  if (pv->IsParameterised()) {
    DescribeParameterised(pv, depth, motherTransform, sceneHandler);
    return;
  }
  G4LogicalVolume* lv = pv->GetLogicalVolume();
  const G4Transform3D transform = motherTransform * Placement(pv);
  const G4VisAttributes& va = AttributesOf(lv);
  if (va.IsVisible() && lv->GetSolid() != nullptr) {
    // The mesh is freed at the end of this block, so the handler has to take what it needs during
    // the call.
    const std::unique_ptr<G4Polyhedron> mesh(lv->GetSolid()->CreatePolyhedron());
    if (mesh) sceneHandler.AddPrimitive(*mesh, transform, va);
  }
  if (!va.IsDaughtersInvisible()) DescribeDaughters(lv, depth, transform, sceneHandler);
}

void G4PhysicalVolumeModel::DescribeDaughters(G4LogicalVolume* lv, G4int depth,
                                              const G4Transform3D& transform,
                                              G4VSceneHandler& sceneHandler)
{
  // Depth 2 draws daughters with 1 left and granddaughters with 0, where the walk ends. A negative
  // depth is passed on unchanged and so never reaches 0.
  if (depth == 0) return;
  const G4int next = depth > 0 ? depth - 1 : depth;
  for (G4VPhysicalVolume* daughter : lv->GetDaughters())
    DescribeAndDescend(daughter, next, transform, sceneHandler);
}

void G4PhysicalVolumeModel::DescribeParameterised(G4VPhysicalVolume* pv, G4int depth,
                                                  const G4Transform3D& motherTransform,
                                                  G4VSceneHandler& sceneHandler)
{
  G4LogicalVolume* lv = pv->GetLogicalVolume();
  G4VPVParameterisation* param = pv->GetParameterisation();
  const G4VisAttributes& va = AttributesOf(lv);
  const G4int copies = pv->GetMultiplicity();
  const G4bool descend = depth != 0 && !va.IsDaughtersInvisible() && lv->GetNoDaughters() > 0;
  // Leaving here, before any copy is set up, keeps the shared volume untouched when there is
  // nothing to draw.
  if (param == nullptr || copies <= 0 || (!va.IsVisible() && !descend)) return;

  // Walking every copy of a large grid would draw millions of boxes: its
  // outline says as much.
  if (copies > GetMaxCopiesDrawn()) {
    // 1000 copies are still drawn one by one and 1001 give the outline, which stands in for the
    // daughters too; an invisible volume thus draws nothing here.
    if (!va.IsVisible()) return;
    G4VisAttributes outline(va);
    outline.SetForceWireframe(true);
    std::unique_ptr<G4Polyhedron> box;
    auto* parameterised = dynamic_cast<G4PVParameterised*>(pv);
    if (const G4RegularGrid* grid = parameterised ? parameterised->GetRegularGrid() : nullptr) {
      box.reset(OutlineBox(grid->GetLowerCorner(), grid->GetUpperCorner()));
    }
    else {
      const G4int saved = pv->GetCopyNo();
      Bounds bounds;
      for (G4int i = 0; i < copies; ++i) {
        // Order matters: the copy's transformation, solid and dimensions must be set before its
        // placement and bounding box are read.
        param->ComputeTransformation(i, pv);
        G4VSolid* solid = param->ComputeSolid(i, pv);
        if (solid == nullptr) continue;
        solid->ComputeDimensions(param, i, pv);
        // Placement(pv) alone leaves the box in the mother's frame, which is why it is later drawn
        // with motherTransform.
        bounds.AddSolid(*solid, Placement(pv));
      }
      if (saved >= 0) {
        param->ComputeTransformation(saved, pv);
        if (G4VSolid* solid = param->ComputeSolid(saved, pv))
          solid->ComputeDimensions(param, saved, pv);
      }
      if (!bounds.IsEmpty())
        box.reset(OutlineBox(G4ThreeVector(bounds.lo[0], bounds.lo[1], bounds.lo[2]),
                             G4ThreeVector(bounds.hi[0], bounds.hi[1], bounds.hi[2])));
    }
    if (box) sceneHandler.AddPrimitive(*box, motherTransform, outline);
    return;
  }

  // Each copy moves and resizes the shared volume and solid; put back the
  // copy that navigation last set up.
  const G4int saved = pv->GetCopyNo();
  for (G4int i = 0; i < copies; ++i) {
    param->ComputeTransformation(i, pv);
    G4VSolid* solid = param->ComputeSolid(i, pv);
    // Read after ComputeTransformation, which has moved pv to copy i.
    const G4Transform3D transform = motherTransform * Placement(pv);
    if (va.IsVisible() && solid != nullptr) {
      solid->ComputeDimensions(param, i, pv);
      const std::unique_ptr<G4Polyhedron> mesh(solid->CreatePolyhedron());
      if (mesh) sceneHandler.AddPrimitive(*mesh, transform, va);
    }
    // depth goes on unreduced, since DescribeDaughters does the counting; the daughters are drawn
    // again under each copy's transform.
    if (descend) DescribeDaughters(lv, depth, transform, sceneHandler);
  }
  if (saved >= 0) {
    param->ComputeTransformation(saved, pv);
    if (G4VSolid* solid = param->ComputeSolid(saved, pv))
      solid->ComputeDimensions(param, saved, pv);
  }
}

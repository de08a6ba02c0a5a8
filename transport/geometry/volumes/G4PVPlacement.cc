/*
 * Implements a single placement of a logical volume, given either by a frame rotation and a
 * translation or by a transform of the object. The constructors that take a physical mother
 * delegate to those that take a logical one, and these end in PlaceIn, which links the volume to
 * its mother. The rotation has to be final by then, as PlaceIn may go on to check for overlaps.
 */
#include "G4PVPlacement.hh"

#include "G4Exception.hh"
#include "G4LogicalVolume.hh"

G4PVPlacement::G4PVPlacement(G4RotationMatrix* pRot, const G4ThreeVector& tlate,
                             G4LogicalVolume* pCurrentLogical, const G4String& pName,
                             G4LogicalVolume* pMotherLogical, G4bool pMany, G4int pCopyNo,
                             G4bool pSurfChk)
  : G4VPhysicalVolume(pRot, tlate, pName, pCurrentLogical, nullptr), fMany(pMany), fCopyNo(pCopyNo)
{
  PlaceIn(pMotherLogical, pSurfChk);
}

G4PVPlacement::G4PVPlacement(const G4Transform3D& Transform3D, G4LogicalVolume* pCurrentLogical,
                             const G4String& pName, G4LogicalVolume* pMotherLogical, G4bool pMany,
                             G4int pCopyNo, G4bool pSurfChk)
  : G4VPhysicalVolume(nullptr, Transform3D.getTranslation(), pName, pCurrentLogical, nullptr),
    fMany(pMany), fCopyNo(pCopyNo)
{
  // fOwnedRotation holds the matrix and fRotation merely points to it, so the two must change
  // together. Both stay null for a transform without rotation.
  fOwnedRotation.reset(FrameRotationOf(Transform3D));
  fRotation = fOwnedRotation.get();
  PlaceIn(pMotherLogical, pSurfChk);
}

G4PVPlacement::G4PVPlacement(G4RotationMatrix* pRot, const G4ThreeVector& tlate,
                             const G4String& pName, G4LogicalVolume* pLogical,
                             G4VPhysicalVolume* pMother, G4bool pMany, G4int pCopyNo,
                             G4bool pSurfChk)
  : G4PVPlacement(pRot, tlate, pLogical, pName,
                  pMother != nullptr ? pMother->GetLogicalVolume() : nullptr, pMany, pCopyNo,
                  pSurfChk)
{
}

G4PVPlacement::G4PVPlacement(const G4Transform3D& Transform3D, const G4String& pName,
                             G4LogicalVolume* pLogical, G4VPhysicalVolume* pMother,
                             G4bool pMany, G4int pCopyNo, G4bool pSurfChk)
  : G4PVPlacement(Transform3D, pLogical, pName,
                  pMother != nullptr ? pMother->GetLogicalVolume() : nullptr, pMany, pCopyNo,
                  pSurfChk)
{
}

G4PVPlacement::~G4PVPlacement() = default;

void G4PVPlacement::PlaceIn(G4LogicalVolume* pMotherLogical, G4bool pSurfChk)
{
  // Checked before any link is made, so a refused volume has no mother and is in no daughter list.
  if (pMotherLogical != nullptr && pMotherLogical == GetLogicalVolume()) {
    G4ExceptionDescription ed;
    ed << "Volume '" << GetName() << "' cannot be placed inside itself.";
    G4Exception("G4PVPlacement::G4PVPlacement", "GeomVol0002", FatalException, ed);
    return;
  }
  if (pMotherLogical != nullptr) {
    // Set first: if the mother refuses the daughter, the destructor still
    // finds a consistent state.
    SetMotherLogical(pMotherLogical);
    pMotherLogical->AddDaughter(this);
  }
  if (pSurfChk) CheckOverlaps();
}

// Returns a new matrix that the caller must own, or nullptr when the object is not turned. An
// object turned by 30 degrees about z gets a frame rotation of -30 degrees.
G4RotationMatrix* G4PVPlacement::FrameRotationOf(const G4Transform3D& transform)
{
  // The determinant of the 3 x 3 part, expanded along its first row, is +1 for a rotation and
  // negative for a mirror image. Flipping z alone gives 1 * (1 * -1 - 0) = -1, which is refused
  // below.
  const G4double det =
    transform.xx() * (transform.yy() * transform.zz() - transform.yz() * transform.zy()) -
    transform.xy() * (transform.yx() * transform.zz() - transform.yz() * transform.zx()) +
    transform.xz() * (transform.yx() * transform.zy() - transform.yy() * transform.zx());
  if (det < 0.) {
    G4Exception("G4PVPlacement::G4PVPlacement", "GeomVol0003", FatalException,
                "A placement's transformation must not contain a reflection.");
    return nullptr;
  }
  const G4RotationMatrix objectRotation = transform.getRotation();
  if (objectRotation.isIdentity()) return nullptr;
  return new G4RotationMatrix(objectRotation.inverse());
}

void G4PVPlacement::GetReplicationData(EAxis& axis, G4int& nReplicas, G4double& width,
                                       G4double& offset, G4bool& consuming) const
{
  // A plain placement reports one copy and no replication axis.
  axis = kUndefined;
  nReplicas = 1;
  width = 0.;
  offset = 0.;
  consuming = false;
}

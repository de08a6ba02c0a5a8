#ifndef G4PVPlacement_hh
#define G4PVPlacement_hh

#include <memory>

#include "G4Transform3D.hh"
#include "G4VPhysicalVolume.hh"

// One placement of a logical volume in a mother. The rotation pointer of the
// first and third constructors is the frame rotation (the inverse of the
// rotation that turns the object), kept by pointer and not owned; a
// G4Transform3D gives the object's own rotation and translation, and the
// placement keeps its own copy of the frame rotation.
class G4PVPlacement : public G4VPhysicalVolume
{
public:
  G4PVPlacement(G4RotationMatrix* pRot, const G4ThreeVector& tlate, G4LogicalVolume* pCurrentLogical,
                const G4String& pName, G4LogicalVolume* pMotherLogical, G4bool pMany,
                G4int pCopyNo, G4bool pSurfChk = false);
  G4PVPlacement(const G4Transform3D& Transform3D, G4LogicalVolume* pCurrentLogical,
                const G4String& pName, G4LogicalVolume* pMotherLogical, G4bool pMany,
                G4int pCopyNo, G4bool pSurfChk = false);
  G4PVPlacement(G4RotationMatrix* pRot, const G4ThreeVector& tlate, const G4String& pName,
                G4LogicalVolume* pLogical, G4VPhysicalVolume* pMother, G4bool pMany,
                G4int pCopyNo, G4bool pSurfChk = false);
  G4PVPlacement(const G4Transform3D& Transform3D, const G4String& pName,
                G4LogicalVolume* pLogical, G4VPhysicalVolume* pMother, G4bool pMany,
                G4int pCopyNo, G4bool pSurfChk = false);
  ~G4PVPlacement() override;

  G4int GetCopyNo() const override { return fCopyNo; }
  void SetCopyNo(G4int copyNo) override { fCopyNo = copyNo; }
  G4bool IsMany() const override { return fMany; }
  G4bool IsReplicated() const override { return false; }
  G4bool IsParameterised() const override { return false; }
  G4VPVParameterisation* GetParameterisation() const override { return nullptr; }
  void GetReplicationData(EAxis& axis, G4int& nReplicas, G4double& width, G4double& offset,
                          G4bool& consuming) const override;
  EVolume VolumeType() const override { return kNormal; }

private:
  // The frame rotation of a transform's object rotation; nullptr when none.
  static G4RotationMatrix* FrameRotationOf(const G4Transform3D& transform);
  void PlaceIn(G4LogicalVolume* pMotherLogical, G4bool pSurfChk);

  G4bool fMany;
  G4int fCopyNo;
  std::unique_ptr<G4RotationMatrix> fOwnedRotation;
};

#endif

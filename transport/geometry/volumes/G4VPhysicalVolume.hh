#ifndef G4VPhysicalVolume_hh
#define G4VPhysicalVolume_hh

#include "G4RotationMatrix.hh"
#include "G4String.hh"
#include "G4ThreeVector.hh"
#include "G4Types.hh"
#include "geomdefs.hh"

class G4LogicalVolume;
class G4VPVParameterisation;

// A logical volume placed in a mother. The rotation kept here is the FRAME
// rotation: it turns the mother's axes into the daughter's, so a point p of
// the mother has the local coordinates R (p - t). The object's own rotation
// is its inverse. A volume that stands for many copies (replica,
// parameterisation) is moved to each copy in turn as navigation visits them.
// Registers itself in G4PhysicalVolumeStore.
class G4VPhysicalVolume
{
public:
  G4VPhysicalVolume(G4RotationMatrix* pRot, const G4ThreeVector& tlate, const G4String& pName,
                    G4LogicalVolume* pLogical, G4VPhysicalVolume* pMother);
  virtual ~G4VPhysicalVolume();
  G4VPhysicalVolume(const G4VPhysicalVolume&) = delete;
  G4VPhysicalVolume& operator=(const G4VPhysicalVolume&) = delete;

  const G4String& GetName() const { return fName; }
  void SetName(const G4String& name) { fName = name; }

  G4LogicalVolume* GetLogicalVolume() const { return fLogical; }
  void SetLogicalVolume(G4LogicalVolume* pLogical) { fLogical = pLogical; }
  G4LogicalVolume* GetMotherLogical() const { return fMotherLogical; }
  void SetMotherLogical(G4LogicalVolume* pMother) { fMotherLogical = pMother; }

  // Position of the daughter's origin in the mother's frame.
  const G4ThreeVector GetTranslation() const { return fTranslation; }
  void SetTranslation(const G4ThreeVector& v) { fTranslation = v; }
  const G4ThreeVector GetObjectTranslation() const { return fTranslation; }
  const G4ThreeVector GetFrameTranslation() const { return -fTranslation; }

  // The frame rotation, or nullptr for none.
  G4RotationMatrix* GetRotation() { return fRotation; }
  const G4RotationMatrix* GetRotation() const { return fRotation; }
  const G4RotationMatrix* GetFrameRotation() const { return fRotation; }
  // Not owned: the caller keeps the matrix alive.
  void SetRotation(G4RotationMatrix* pRot) { fRotation = pRot; }
  // The rotation that turns the object in its mother: the inverse of the
  // frame rotation.
  G4RotationMatrix GetObjectRotationValue() const;

  virtual G4int GetCopyNo() const = 0;
  virtual void SetCopyNo(G4int copyNo) = 0;
  virtual G4bool IsMany() const = 0;
  virtual G4int GetMultiplicity() const { return 1; }
  virtual G4bool IsReplicated() const = 0;
  virtual G4bool IsParameterised() const = 0;
  virtual G4VPVParameterisation* GetParameterisation() const = 0;
  virtual void GetReplicationData(EAxis& axis, G4int& nReplicas, G4double& width,
                                  G4double& offset, G4bool& consuming) const = 0;
  virtual G4bool IsRegularStructure() const { return false; }
  virtual G4int GetRegularStructureId() const { return 0; }
  virtual EVolume VolumeType() const = 0;

  // Overlap checking is not offered: reports that no overlap was found.
  virtual G4bool CheckOverlaps(G4int res = 1000, G4double tol = 0., G4bool verbose = true,
                               G4int maxErr = 1);

protected:
  G4RotationMatrix* fRotation;
  G4ThreeVector fTranslation;

private:
  G4String fName;
  G4LogicalVolume* fLogical;
  G4LogicalVolume* fMotherLogical = nullptr;
};

#endif

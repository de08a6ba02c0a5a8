#ifndef G4NavigationLevel_hh
#define G4NavigationLevel_hh

#include "G4AffineTransform.hh"
#include "G4Types.hh"
#include "geomdefs.hh"

class G4Material;
class G4VPhysicalVolume;
class G4VSolid;

// One level of a navigation history: the volume, which copy of it, and the
// transform from the global frame to the volume's frame. For a copy of a
// parameterised volume it also remembers the copy's material and solid, as
// the shared volume moves on to other copies.
class G4NavigationLevel
{
public:
  G4NavigationLevel() = default;
  G4NavigationLevel(G4VPhysicalVolume* pPhysVol, const G4AffineTransform& globalToLocal,
                    EVolume volumeType, G4int replicaNo = -1)
    : fTransform(globalToLocal), fVolume(pPhysVol), fReplicaNo(replicaNo), fVolumeType(volumeType)
  {
  }

  G4VPhysicalVolume* GetPhysicalVolume() const { return fVolume; }
  const G4AffineTransform& GetTransform() const { return fTransform; }
  const G4AffineTransform* GetTransformPtr() const { return &fTransform; }
  G4int GetReplicaNo() const { return fReplicaNo; }
  EVolume GetVolumeType() const { return fVolumeType; }
  G4Material* GetMaterial() const { return fMaterial; }
  G4VSolid* GetSolid() const { return fSolid; }
  void SetCopyState(G4Material* material, G4VSolid* solid)
  {
    fMaterial = material;
    fSolid = solid;
  }
  // Fills a level in place: the caller sets the transform afterwards.
  void Set(G4VPhysicalVolume* pPhysVol, EVolume volumeType, G4int replicaNo)
  {
    fVolume = pPhysVol;
    fVolumeType = volumeType;
    fReplicaNo = replicaNo;
    fMaterial = nullptr;
    fSolid = nullptr;
  }
  G4AffineTransform& MutableTransform() { return fTransform; }
  // Takes the cell of other, a level of the same lattice below the same
  // chain of levels: the cells share the volume and the frame's rotation,
  // so only the copy, its material and the translation differ.
  [[gnu::always_inline]] void TakeCellOf(const G4NavigationLevel& other)
  {
    fReplicaNo = other.fReplicaNo;
    fMaterial = other.fMaterial;
    fSolid = other.fSolid;
    fTransform.SetNetTranslation(other.fTransform.NetTranslation());
  }

private:
  G4AffineTransform fTransform;
  G4VPhysicalVolume* fVolume = nullptr;
  G4int fReplicaNo = -1;
  EVolume fVolumeType = kNormal;
  G4Material* fMaterial = nullptr;
  G4VSolid* fSolid = nullptr;
};

#endif

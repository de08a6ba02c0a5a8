#ifndef G4LogicalVolume_hh
#define G4LogicalVolume_hh

#include <memory>
#include <vector>

#include "G4String.hh"
#include "G4Types.hh"
#include "geomdefs.hh"

class G4FieldManager;
class G4Material;
class G4UserLimits;
class G4VisAttributes;
class G4VPhysicalVolume;
class G4VSensitiveDetector;
class G4VSolid;

// A shape with its material and everything attached to it (sensitive
// detector, field, limits, drawing attributes), and the volumes placed inside
// it. Registers itself in G4LogicalVolumeStore; owns none of the objects it
// points to, except a copy of attributes given by reference.
class G4LogicalVolume
{
public:
  G4LogicalVolume(G4VSolid* pSolid, G4Material* pMaterial, const G4String& name,
                  G4FieldManager* pFieldMgr = nullptr, G4VSensitiveDetector* pSDetector = nullptr,
                  G4UserLimits* pULimits = nullptr, G4bool optimise = true);
  virtual ~G4LogicalVolume();
  G4LogicalVolume(const G4LogicalVolume&) = delete;
  G4LogicalVolume& operator=(const G4LogicalVolume&) = delete;

  const G4String& GetName() const { return fName; }
  void SetName(const G4String& name) { fName = name; }

  G4VSolid* GetSolid() const { return fSolid; }
  void SetSolid(G4VSolid* pSolid) { fSolid = pSolid; }
  G4Material* GetMaterial() const { return fMaterial; }
  void SetMaterial(G4Material* pMaterial) { fMaterial = pMaterial; }
  // What navigation calls when a parameterisation gives a copy its material.
  void UpdateMaterial(G4Material* pMaterial) { fMaterial = pMaterial; }

  G4VSensitiveDetector* GetSensitiveDetector() const { return fSensitiveDetector; }
  void SetSensitiveDetector(G4VSensitiveDetector* pSDetector) { fSensitiveDetector = pSDetector; }

  G4FieldManager* GetFieldManager() const { return fFieldManager; }
  // Sets the field of this volume and hands it down to the daughters, at any
  // depth, that have no field of their own; with forceToAllDaughters every
  // daughter gets it, whatever it had.
  void SetFieldManager(G4FieldManager* pFieldMgr, G4bool forceToAllDaughters);

  G4UserLimits* GetUserLimits() const { return fUserLimits; }
  void SetUserLimits(G4UserLimits* pULimits) { fUserLimits = pULimits; }

  const G4VisAttributes* GetVisAttributes() const { return fVisAttributes; }
  // The caller keeps the attributes and keeps them alive.
  void SetVisAttributes(const G4VisAttributes* pVA);
  // The volume keeps a copy.
  void SetVisAttributes(const G4VisAttributes& VA);

  G4bool IsToOptimise() const { return fOptimise; }
  void SetOptimisation(G4bool optimise) { fOptimise = optimise; }

  // A number unique to this volume for the life of the process.
  G4int GetInstanceID() const { return fInstanceID; }

  // A daughter placed in this volume; its field becomes this volume's if it
  // has none. Placements call this themselves.
  void AddDaughter(G4VPhysicalVolume* p);
  G4int GetNoDaughters() const { return static_cast<G4int>(fDaughters.size()); }
  G4VPhysicalVolume* GetDaughter(G4int i) const;
  const std::vector<G4VPhysicalVolume*>& GetDaughters() const { return fDaughters; }
  G4bool IsDaughter(const G4VPhysicalVolume* p) const;
  void RemoveDaughter(const G4VPhysicalVolume* p);
  void ClearDaughters();
  // Whether p is placed in this volume at any depth.
  G4bool IsAncestor(const G4VPhysicalVolume* p) const;
  // kNormal, kReplica or kParameterised after the kind of the daughters;
  // kNormal without any.
  EVolume CharacteriseDaughters() const;
  // Number of physical volumes below this one, counting every copy.
  G4int TotalVolumeEntities() const;

  G4bool IsRootRegion() const { return fRootRegion; }
  void SetRegionRootFlag(G4bool root) { fRootRegion = root; }

private:
  G4String fName;
  G4VSolid* fSolid;
  G4Material* fMaterial;
  G4FieldManager* fFieldManager;
  G4VSensitiveDetector* fSensitiveDetector;
  G4UserLimits* fUserLimits;
  const G4VisAttributes* fVisAttributes = nullptr;
  std::unique_ptr<G4VisAttributes> fOwnedVisAttributes;
  G4bool fOptimise;
  G4bool fRootRegion = false;
  G4int fInstanceID;
  std::vector<G4VPhysicalVolume*> fDaughters;
};

#endif

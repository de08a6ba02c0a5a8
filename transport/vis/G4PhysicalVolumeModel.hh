#ifndef G4PhysicalVolumeModel_hh
#define G4PhysicalVolumeModel_hh

#include "G4Transform3D.hh"
#include "G4VModel.hh"

class G4LogicalVolume;
class G4VisAttributes;
class G4VPhysicalVolume;

// A physical volume and the volumes inside it, down to a depth, each drawn as
// the mesh of its solid where its placements put it. Invisible volumes are
// not drawn but their daughters are, unless the attributes say the daughters
// are invisible too. A parameterised volume with more copies than
// GetMaxCopiesDrawn is drawn as the outline of the block its copies fill.
class G4PhysicalVolumeModel : public G4VModel
{
public:
  enum { UNLIMITED = -1 };

  // The transformation places the volume's mother in the world: the volume's
  // own placement is applied on top of it.
  explicit G4PhysicalVolumeModel(G4VPhysicalVolume* pVPV, G4int requestedDepth = UNLIMITED,
                                 const G4Transform3D& modelTransformation = G4Transform3D());

  void DescribeYourselfTo(G4VSceneHandler& sceneHandler) override;
  // False once the volume has left the physical-volume store.
  G4bool Validate(G4bool warn = true) override;

  G4VPhysicalVolume* GetTopPhysicalVolume() const { return fpTopPV; }
  G4int GetRequestedDepth() const { return fRequestedDepth; }
  const G4Transform3D& GetTransformation() const { return fTransform; }
  // Whether the volume was a world (placed in no mother) when the model was
  // made; a rebuilt geometry's world then takes its place in the scene.
  G4bool IsWorld() const { return fIsWorld; }

  static constexpr G4int GetMaxCopiesDrawn() { return 1000; }

  // The first volume below top (depth first, top included) of that name and,
  // unless copyNo is negative, that copy number; motherTransform receives
  // where its mother lies in top's frame. Parameterised volumes are not
  // searched below. nullptr when there is none.
  static G4VPhysicalVolume* FindVolume(G4VPhysicalVolume* top, const G4String& name, G4int copyNo,
                                       G4Transform3D& motherTransform);

private:
  void DescribeAndDescend(G4VPhysicalVolume* pv, G4int depth, const G4Transform3D& motherTransform,
                          G4VSceneHandler& sceneHandler);
  void DescribeParameterised(G4VPhysicalVolume* pv, G4int depth,
                             const G4Transform3D& motherTransform, G4VSceneHandler& sceneHandler);
  void DescribeDaughters(G4LogicalVolume* lv, G4int depth, const G4Transform3D& transform,
                         G4VSceneHandler& sceneHandler);
  static G4Transform3D Placement(const G4VPhysicalVolume* pv);

  G4VPhysicalVolume* fpTopPV;
  G4String fTopPVName;
  G4int fRequestedDepth;
  G4Transform3D fTransform;
  G4bool fIsWorld;
};

#endif

#ifndef WaterVoxelGrid_hh
#define WaterVoxelGrid_hh

// The grid the run benchmarks share: 100^3 water voxels of 1 mm filling a
// 10 cm cube centred in its mother, placed by a parameterisation and
// numbered as the program numbers its dose grid, copy ix + 100 (iy + 100 iz).

#include "G4Box.hh"
#include "G4LogicalVolume.hh"
#include "G4NistManager.hh"
#include "G4PVParameterised.hh"
#include "G4SystemOfUnits.hh"
#include "G4VPVParameterisation.hh"

namespace BenchGrid
{
class Lattice : public G4VPVParameterisation
{
public:
  void ComputeTransformation(const G4int copy, G4VPhysicalVolume* pv) const override
  {
    const G4int ix = copy % 100, iy = (copy / 100) % 100, iz = copy / 10000;
    pv->SetTranslation(G4ThreeVector((ix - 49.5) * mm, (iy - 49.5) * mm, (iz - 49.5) * mm));
  }
};

inline void PlaceWaterVoxels(G4LogicalVolume* cube)
{
  G4Material* water = G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  auto* voxelLV = new G4LogicalVolume(new G4Box("Voxel", 0.5 * mm, 0.5 * mm, 0.5 * mm), water, "Voxel");
  new G4PVParameterised("Voxel", voxelLV, cube, kUndefined, 1000000, new Lattice);
}
}  // namespace BenchGrid

#endif

/*
 * Answers the kernel's two questions about a voxel copy, where it lies and what it is made of,
 * from the copy number alone. Both answers rest on localCentre(), whose index order must stay that
 * of voxelLinearIndex, because the copy number selects the voxel's record.
 */
#include "VoxelParameterisation.h"

#include "G4VPhysicalVolume.hh"
#include "G4VSolid.hh"

VoxelParameterisation::VoxelParameterisation(int nx, int ny, int nz, const G4ThreeVector& voxelSize,
                                             G4VSolid* detectorSolid, G4Material* detectorMaterial,
                                             G4Material* outsideMaterial, const G4RotationMatrix* rotation)
  : m_nx(nx),
    m_ny(ny),
    m_voxelSize(voxelSize),
    m_offset(-nx * voxelSize.x() / 2.0, -ny * voxelSize.y() / 2.0, -nz * voxelSize.z() / 2.0),
    m_detectorSolid(detectorSolid),
    m_detectorMaterial(detectorMaterial),
    m_outsideMaterial(outsideMaterial),
    m_inverseRotation(rotation != nullptr ? rotation->inverse() : G4RotationMatrix())
{
}

G4ThreeVector VoxelParameterisation::localCentre(int copyNo) const
{
  // With four voxels of 2 mm along x the offset is -4, so copy 0 is centred at 0.5 * 2 - 4 = -3.
  const int ix = copyNo % m_nx;
  const int iy = (copyNo / m_nx) % m_ny;
  const int iz = static_cast<int>(copyNo / (static_cast<long long>(m_nx) * m_ny));
  return G4ThreeVector((ix + 0.5) * m_voxelSize.x() + m_offset.x(), (iy + 0.5) * m_voxelSize.y() + m_offset.y(),
                       (iz + 0.5) * m_voxelSize.z() + m_offset.z());
}

bool VoxelParameterisation::isInside(int copyNo) const
{
  if (m_detectorSolid == nullptr)
    return true;
  // The solid knows only its own unrotated frame, so the point is turned back before the test.
  return m_detectorSolid->Inside(m_inverseRotation * localCentre(copyNo)) == kInside;
}

void VoxelParameterisation::ComputeTransformation(const G4int copyNo, G4VPhysicalVolume* currentPV) const
{
  // One physical volume stands for all copies and is moved to the copy asked for.
  currentPV->SetTranslation(localCentre(copyNo));
  currentPV->SetRotation(nullptr);
}

G4Material* VoxelParameterisation::ComputeMaterial(const G4int copyNo, G4VPhysicalVolume*, const G4VTouchable*)
{
  return isInside(copyNo) ? m_detectorMaterial : m_outsideMaterial;
}

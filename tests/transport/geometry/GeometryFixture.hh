#ifndef GeometryFixture_hh
#define GeometryFixture_hh

#include <gtest/gtest.h>

#include "G4Box.hh"
#include "G4GeometryManager.hh"
#include "G4LogicalVolume.hh"
#include "G4LogicalVolumeStore.hh"
#include "G4PVPlacement.hh"
#include "G4PhysicalVolumeStore.hh"
#include "G4SolidStore.hh"
#include "G4SystemOfUnits.hh"
#include "globals.hh"

// Every test builds its geometry into the global stores; this empties them
// afterwards, as a run manager rebuilding the geometry would.
class GeometryTest : public ::testing::Test
{
protected:
  void TearDown() override
  {
    G4GeometryManager::GetInstance()->OpenGeometry();
    G4PhysicalVolumeStore::Clean();
    G4LogicalVolumeStore::Clean();
    G4SolidStore::Clean();
  }

  // A logical volume of a box with the given half-lengths.
  static G4LogicalVolume* BoxVolume(const G4String& name, G4double hx, G4double hy, G4double hz)
  {
    return new G4LogicalVolume(new G4Box(name, hx, hy, hz), nullptr, name);
  }

  // The world: a box without material, of half-length 1 m unless given, at the origin.
  static G4VPhysicalVolume* MakeWorld(G4LogicalVolume*& logical, G4double half = 1. * m)
  {
    logical = BoxVolume("World", half, half, half);
    return new G4PVPlacement(nullptr, G4ThreeVector(), logical, "World", nullptr, false, 0);
  }
};

// Vectors equal component by component within tol.
inline ::testing::AssertionResult Near(const G4ThreeVector& a, const G4ThreeVector& b, G4double tol)
{
  if ((a - b).mag() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " differs from " << b << " by " << (a - b).mag();
}

#endif

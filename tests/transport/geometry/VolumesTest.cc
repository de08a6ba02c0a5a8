/*
 * Builds small trees of boxes and checks the bookkeeping around them: who is registered, who is
 * whose mother, and what is passed down or refused. Volumes are created with bare new and register
 * themselves in the global logical and physical stores, so the exact store sizes expected here
 * hold only if each test starts with empty stores. Constructions that must fail are followed by
 * counts showing that they left nothing behind. The last test needs no geometry and covers colours
 * and drawing attributes alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "G4Colour.hh"
#include "G4Exception.hh"
#include "G4FieldManager.hh"
#include "G4PVParameterised.hh"
#include "G4UserLimits.hh"
#include "G4VPVParameterisation.hh"
#include "G4VisAttributes.hh"
#include "GeometryFixture.hh"

namespace
{
// The least a parameterisation must supply: copies stay wherever the volume already is, which is
// enough because the test using it checks structure and never navigates.
class NoMove : public G4VPVParameterisation
{
public:
  void ComputeTransformation(const G4int, G4VPhysicalVolume*) const override {}
};
}  // namespace

using Volumes = GeometryTest;

TEST_F(Volumes, StoresFollowCreationDeletionAndClean)
{
  G4LogicalVolume* world = nullptr;
  G4VPhysicalVolume* worldPV = MakeWorld(world);
  G4LogicalVolume* a = BoxVolume("A", 1, 1, 1);
  new G4PVPlacement(nullptr, G4ThreeVector(), a, "APhys", world, false, 0);
  // Shares its name with the first box, so that lookup by name has two candidates; it is never
  // placed, which is why three logical volumes stand against two physical ones.
  G4LogicalVolume* twin = BoxVolume("A", 2, 2, 2);

  G4LogicalVolumeStore* logicals = G4LogicalVolumeStore::GetInstance();
  G4PhysicalVolumeStore* physicals = G4PhysicalVolumeStore::GetInstance();
  ASSERT_EQ(logicals->size(), 3u);
  ASSERT_EQ(physicals->size(), 2u);
  EXPECT_EQ(logicals->GetVolume("A"), a);
  // The third argument searches from the newest entry back, so the same name now yields the later
  // box.
  EXPECT_EQ(logicals->GetVolume("A", true, true), twin);
  EXPECT_EQ(physicals->GetVolume("World"), worldPV);
  // Passing false silences the warning about an unknown name; the result is null either way.
  EXPECT_EQ(logicals->GetVolume("missing", false), nullptr);

  // A deleted daughter leaves both its store and its mother.
  G4VPhysicalVolume* aPhys = physicals->GetVolume("APhys");
  delete aPhys;
  EXPECT_EQ(physicals->size(), 1u);
  EXPECT_EQ(world->GetNoDaughters(), 0);

  // Deleting a mother first leaves its daughters safe to delete later.
  new G4PVPlacement(nullptr, G4ThreeVector(), a, "APhys", world, false, 0);
  G4LogicalVolumeStore::Clean();
  EXPECT_TRUE(logicals->empty());
  // The world's logical volume is already gone, so this link must have been cleared rather than
  // left dangling.
  EXPECT_EQ(physicals->GetVolume("APhys")->GetMotherLogical(), nullptr);
  G4PhysicalVolumeStore::Clean();
  EXPECT_TRUE(physicals->empty());
}

TEST_F(Volumes, FieldManagerReachesDaughtersWithoutOne)
{
  G4LogicalVolume* world = nullptr;
  MakeWorld(world);
  G4LogicalVolume* mother = BoxVolume("Mother", 100, 100, 100);
  G4LogicalVolume* plain = BoxVolume("Plain", 10, 10, 10);
  G4LogicalVolume* own = BoxVolume("Own", 10, 10, 10);
  G4LogicalVolume* grandchild = BoxVolume("Grandchild", 1, 1, 1);
  new G4PVPlacement(nullptr, G4ThreeVector(), mother, "Mother", world, false, 0);
  new G4PVPlacement(nullptr, G4ThreeVector(-50, 0, 0), plain, "Plain", mother, false, 0);
  new G4PVPlacement(nullptr, G4ThreeVector(50, 0, 0), own, "Own", mother, false, 0);
  new G4PVPlacement(nullptr, G4ThreeVector(), grandchild, "Grandchild", plain, false, 0);

  G4FieldManager ownField, motherField, forced;
  // Set before the mother's manager, so that the unforced call that follows meets a daughter that
  // already has one and must pass it by.
  own->SetFieldManager(&ownField, false);
  mother->SetFieldManager(&motherField, false);
  EXPECT_EQ(world->GetFieldManager(), nullptr);
  EXPECT_EQ(mother->GetFieldManager(), &motherField);
  // The manager travels down through each daughter that has none, so it reaches Grandchild by way
  // of Plain; it never travels up, and the world stays without.
  EXPECT_EQ(plain->GetFieldManager(), &motherField);
  EXPECT_EQ(grandchild->GetFieldManager(), &motherField);
  EXPECT_EQ(own->GetFieldManager(), &ownField);

  // A daughter placed later inherits the mother's field.
  G4LogicalVolume* late = BoxVolume("Late", 1, 1, 1);
  new G4PVPlacement(nullptr, G4ThreeVector(0, 50, 0), late, "Late", mother, false, 0);
  EXPECT_EQ(late->GetFieldManager(), &motherField);

  // Forcing replaces managers already set below, including the one Own was given itself.
  mother->SetFieldManager(&forced, true);
  for (G4LogicalVolume* lv : {mother, plain, own, grandchild, late}) {
    EXPECT_EQ(lv->GetFieldManager(), &forced) << lv->GetName();
  }
  // Ancestry counts at any depth: Grandchild lies three levels below the world, while Own is only
  // a sibling of Plain.
  EXPECT_TRUE(world->IsAncestor(G4PhysicalVolumeStore::GetInstance()->GetVolume("Grandchild")));
  EXPECT_FALSE(plain->IsAncestor(G4PhysicalVolumeStore::GetInstance()->GetVolume("Own")));
}

TEST_F(Volumes, PlacementRotationConventions)
{
  G4LogicalVolume* world = nullptr;
  MakeWorld(world);
  G4LogicalVolume* box = BoxVolume("B", 1, 2, 3);
  // The placement stores this pointer instead of copying the matrix, so the matrix must stay alive
  // while the placement uses it.
  auto frame = std::make_unique<G4RotationMatrix>();
  frame->rotateZ(30. * deg);
  auto* byPointer = new G4PVPlacement(frame.get(), G4ThreeVector(1, 2, 3), box, "P", world, false, 4);
  EXPECT_EQ(byPointer->GetRotation(), frame.get());
  EXPECT_EQ(byPointer->GetCopyNo(), 4);
  EXPECT_EQ(byPointer->GetMotherLogical(), world);
  // A rotation passed by pointer turns the mother's frame, not the box: +30 degrees here means the
  // box itself is turned by -30.
  EXPECT_TRUE(byPointer->GetObjectRotationValue() == frame->inverse());
  EXPECT_TRUE(Near(byPointer->GetFrameTranslation(), G4ThreeVector(-1, -2, -3), 0.));

  // A transform gives the object's rotation: the frame rotation is its inverse.
  G4RotationMatrix object;
  object.rotateZ(30. * deg);
  auto* byTransform =
    new G4PVPlacement(G4Transform3D(object, G4ThreeVector(5, 0, 0)), box, "T", world, false, 0);
  ASSERT_NE(byTransform->GetRotation(), nullptr);
  EXPECT_TRUE(byTransform->GetRotation()->isNear(object.inverse(), 1e-14));
  EXPECT_TRUE(byTransform->GetObjectRotationValue().isNear(object, 1e-14));
  auto* unrotated =
    new G4PVPlacement(G4Transform3D(G4RotationMatrix(), G4ThreeVector()), box, "U", world, false, 0);
  // An identity rotation is stored as a null pointer, so callers of GetRotation must expect null.
  EXPECT_EQ(unrotated->GetRotation(), nullptr);

  EXPECT_THROW(new G4PVPlacement(nullptr, G4ThreeVector(), box, "Self", box, false, 0), G4FatalException);
  // A mirror image in x is no pure rotation and cannot be held as one, so the placement refuses
  // it.
  EXPECT_THROW(new G4PVPlacement(G4Transform3D(G4Reflect3D(1, 0, 0, 0)), box, "R", world, false, 0),
               G4FatalException);
  // Only P, T and U remain; the two refused placements reached neither the mother nor the store,
  // which holds these three and the world.
  EXPECT_EQ(world->GetNoDaughters(), 3);
  EXPECT_EQ(G4PhysicalVolumeStore::GetInstance()->size(), 4u);
}

TEST_F(Volumes, ParameterisedVolumeIsItsMothersOnlyDaughter)
{
  G4LogicalVolume* world = nullptr;
  MakeWorld(world);
  G4LogicalVolume* container = BoxVolume("Container", 10, 10, 10);
  G4LogicalVolume* cell = BoxVolume("Cell", 1, 1, 1);
  new G4PVPlacement(nullptr, G4ThreeVector(), container, "Container", world, false, 0);
  NoMove param;
  auto* pv = new G4PVParameterised("Cells", cell, container, kUndefined, 5, &param);
  EXPECT_EQ(pv->GetMultiplicity(), 5);
  EXPECT_TRUE(pv->IsParameterised());
  EXPECT_EQ(pv->GetParameterisation(), &param);
  EXPECT_EQ(container->CharacteriseDaughters(), kParameterised);
  // A parameterised volume must have its mother to itself, so a further daughter is refused.
  EXPECT_THROW(new G4PVPlacement(nullptr, G4ThreeVector(), cell, "Extra", container, false, 0),
               G4FatalException);
  EXPECT_THROW(new G4PVParameterised("None", cell, world, kUndefined, 0, &param), G4FatalException);
  EXPECT_EQ(container->GetNoDaughters(), 1);
  // World, Container and Cells; neither refused volume stayed registered.
  EXPECT_EQ(G4PhysicalVolumeStore::GetInstance()->size(), 3u);
}

TEST_F(Volumes, LogicalVolumeAttachments)
{
  G4LogicalVolume* lv = BoxVolume("Box", 1, 1, 1);
  const G4int id = lv->GetInstanceID();
  EXPECT_GT(BoxVolume("Other", 1, 1, 1)->GetInstanceID(), id);

  // Attributes by reference are copied; by pointer, shared.
  lv->SetVisAttributes(G4VisAttributes::GetInvisible());
  ASSERT_NE(lv->GetVisAttributes(), nullptr);
  EXPECT_FALSE(lv->GetVisAttributes()->IsVisible());
  EXPECT_NE(lv->GetVisAttributes(), &G4VisAttributes::GetInvisible());
  G4VisAttributes shared(G4Colour::Red());
  lv->SetVisAttributes(&shared);
  EXPECT_EQ(lv->GetVisAttributes(), &shared);

  // In order: longest step, longest track, latest time, lowest kinetic energy and lowest remaining
  // range.
  G4UserLimits limits(5. * mm, 1. * m, 10. * ns, 1. * keV, 0.1 * mm);
  lv->SetUserLimits(&limits);
  EXPECT_EQ(lv->GetUserLimits(), &limits);
  EXPECT_THROW(G4UserLimits(-1.), G4FatalException);
  // NaN compares false with everything, so a plain check for values below zero would let it
  // through.
  EXPECT_THROW(limits.SetUserMinEkine(std::nan("")), G4FatalException);
}

TEST(GraphicsReps, ColourClampsAndStylesOverride)
{
  const G4Colour c(1.5, -0.2, 0.25, 2.);
  // Each component is clamped to [0, 1]: 1.5 becomes 1, -0.2 becomes 0, 0.25 is kept and the
  // opacity of 2 becomes 1.
  EXPECT_EQ(c, G4Colour(1., 0., 0.25, 1.));
  EXPECT_EQ(G4Colour::Yellow(), G4Colour(1, 1, 0));
  EXPECT_EQ(G4Colour::Red() + G4Colour::Green(), G4Colour::Yellow());
  G4Colour named;
  EXPECT_TRUE(G4Colour::GetColour("Grey", named));
  EXPECT_EQ(named, G4Colour::Gray());
  EXPECT_FALSE(G4Colour::GetColour("mauve", named));
  // A failed lookup leaves the output colour as it was, here still the grey found before.
  EXPECT_EQ(named, G4Colour::Gray());

  G4VisAttributes va;
  EXPECT_TRUE(va.IsVisible());
  EXPECT_FALSE(va.IsForceDrawingStyle());
  va.SetForceWireframe();
  va.SetForceSolid();
  // Only one style can be forced at a time, and the last one set wins.
  EXPECT_EQ(va.GetForcedDrawingStyle(), G4VisAttributes::solid);
  va.SetForceWireframe(false);  // not the forced style: nothing changes
  EXPECT_TRUE(va.IsForcedSolid());
  va.SetForceSolid(false);
  EXPECT_FALSE(va.IsForceDrawingStyle());
  va.SetLineWidth(0.2);
  // Widths below 1 are raised to 1.
  EXPECT_EQ(va.GetLineWidth(), 1.);
}

#include <gtest/gtest.h>

#include <memory>

#include "G4AffineTransform.hh"
#include "G4FieldManager.hh"
#include "G4NavigationHistory.hh"
#include "G4Navigator.hh"
#include "G4PropagatorInField.hh"
#include "G4TouchableHistory.hh"
#include "G4TransportationManager.hh"
#include "GeometryFixture.hh"

namespace
{
const G4ThreeVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
}

TEST(AffineTransform, ProductAppliesLeftFirstAndInverseUndoes)
{
  G4RotationMatrix r1, r2;
  r1.rotateZ(30. * deg);
  r2.rotateX(70. * deg).rotateY(-20. * deg);
  const G4AffineTransform a(r1, G4ThreeVector(1, 2, 3));
  const G4AffineTransform b(&r2, G4ThreeVector(-4, 0, 5));
  const G4ThreeVector p(0.3, -7, 11);
  // Built from (R, t), a transform maps p to R^-1 p + t.
  EXPECT_TRUE(Near(a.TransformPoint(p), r1.inverse() * p + G4ThreeVector(1, 2, 3), 1e-12));
  EXPECT_TRUE(Near((a * b).TransformPoint(p), b.TransformPoint(a.TransformPoint(p)), 1e-12));
  EXPECT_TRUE(Near(a.Inverse().TransformPoint(a.TransformPoint(p)), p, 1e-12));
  EXPECT_TRUE(Near(a.InverseTransformPoint(a.TransformPoint(p)), p, 1e-12));
  EXPECT_TRUE(Near(a.InverseTransformAxis(a.TransformAxis(kY)), kY, 1e-15));
  EXPECT_TRUE(a.NetRotation().isNear(r1, 1e-15));
  EXPECT_TRUE(Near(a.NetTranslation(), G4ThreeVector(1, 2, 3), 0.));
  EXPECT_TRUE(Near(a.InverseNetTranslation(), a.Inverse().NetTranslation(), 1e-12));
}

// A history keeps its deepest level at hand through every change, also
// beyond the levels it stores inline, and a copy keeps its own.
TEST(NavigationHistory, DeepestLevelFollowsEveryChange)
{
  const auto push = [](G4NavigationHistory& h, G4int replica) {
    h.NewLevel(G4NavigationLevel(nullptr, G4AffineTransform(G4ThreeVector(replica, 0, 0)), kNormal,
                                 replica));
  };
  G4NavigationHistory h;
  for (G4int n = 1; n <= 12; ++n) {
    push(h, n);
    ASSERT_EQ(h.GetTopReplicaNo(), n);
    ASSERT_EQ(h.GetTopTransform().NetTranslation().x(), n);
  }
  const G4NavigationHistory copy(h);
  G4NavigationHistory assigned;
  assigned = h;
  G4NavigationHistory updated;
  updated.Assign(h);
  // The original's deepest places are filled anew: the others do not see it.
  h.BackLevel(3);
  EXPECT_EQ(h.GetTopReplicaNo(), 9);
  for (G4int n = 10; n <= 12; ++n) push(h, 100 + n);
  const G4NavigationHistory* others[] = {&copy, &assigned, &updated};
  for (const G4NavigationHistory* other : others) {
    EXPECT_EQ(other->GetDepth(), 12);
    EXPECT_EQ(other->GetTopReplicaNo(), 12);
    EXPECT_EQ(other->GetTopTransform().NetTranslation().x(), 12.);
  }
  EXPECT_EQ(h.GetTopReplicaNo(), 112);
  h.BackLevel(8);
  h.NewEmptyLevel().Set(nullptr, kNormal, 40);
  EXPECT_EQ(h.GetTopReplicaNo(), 40);
  EXPECT_EQ(h.GetDepth(), 5);
  updated.Assign(h);
  EXPECT_EQ(updated.GetTopReplicaNo(), 40);
  assigned.Reset();
  EXPECT_EQ(assigned.GetTopReplicaNo(), -1);
  h.SetFirstEntry(nullptr);
  EXPECT_EQ(h.GetDepth(), 0);
  EXPECT_EQ(h.GetTopVolume(), nullptr);
}

// Transforms without a rotation only shift; every way of making or
// combining transforms keeps track of whether there is a rotation.
TEST(AffineTransform, KnowsWhetherItRotatesThroughEveryChange)
{
  G4RotationMatrix r;
  r.rotateY(40. * deg);
  const G4ThreeVector t(3, -4, 5), p(0.25, -7.5, 11);
  const G4AffineTransform shift(t);
  EXPECT_FALSE(shift.IsRotated());
  EXPECT_EQ(shift.TransformPoint(p), p + t);
  EXPECT_EQ(shift.TransformAxis(p), p);
  EXPECT_EQ(shift.InverseTransformPoint(p), p - t);
  EXPECT_FALSE(shift.Inverse().IsRotated());

  const G4AffineTransform turn(r, t);
  EXPECT_TRUE(turn.IsRotated());
  EXPECT_TRUE(turn.Inverse().IsRotated());
  const G4AffineTransform turned = shift * turn;
  EXPECT_TRUE(turned.IsRotated());
  EXPECT_TRUE(Near(turned.TransformPoint(p), turn.TransformPoint(shift.TransformPoint(p)), 1e-12));
  // A rotation and its inverse: no rotation left, a plain shift again.
  const G4AffineTransform back = turn * turn.Inverse();
  EXPECT_TRUE(Near(back.TransformPoint(p), p, 1e-12));
  G4AffineTransform set;
  set.SetMatrixAndTranslation(turn.GetMatrix(), t);
  EXPECT_TRUE(set.IsRotated());
  EXPECT_TRUE(Near(set.TransformAxis(kY), turn.TransformAxis(kY), 0.));
  set.SetMatrixAndTranslation(shift.GetMatrix(), t);
  EXPECT_FALSE(set.IsRotated());
  EXPECT_EQ(set.TransformPoint(p), p + t);
  set.SetNetRotation(r);
  EXPECT_TRUE(set.IsRotated());
  EXPECT_TRUE(Near(set.TransformPoint(p), turn.TransformPoint(p), 1e-12));
}

// A world holding two equal mothers, one placed with a frame-rotation
// pointer and one with a transform that turns the object the same way, each
// holding a rotated daughter.
class NestedPlacements : public GeometryTest
{
protected:
  void SetUp() override
  {
    fWorldPV = MakeWorld(fWorld);
    fMother = BoxVolume("Mother", 100, 50, 20);
    fDaughter = BoxVolume("Daughter", 10, 10, 10);

    // Frame rotation Rz(90): the object is turned by Rz(-90), so the mother
    // spans x in [150, 250] and y in [-100, 100].
    fMotherFrame.rotateZ(90. * deg);
    fMotherA = new G4PVPlacement(&fMotherFrame, G4ThreeVector(200, 0, 0), fMother, "MotherA", fWorld, false, 1);
    G4RotationMatrix object;
    object.rotateZ(-90. * deg);
    fMotherB = new G4PVPlacement(G4Transform3D(object, G4ThreeVector(-200, 0, 0)), "MotherB", fMother,
                                 fWorldPV, false, 2);
    fDaughterFrame.rotateX(90. * deg);
    fDaughterPV = new G4PVPlacement(&fDaughterFrame, G4ThreeVector(50, 0, 0), fDaughter, "Daughter",
                                    fMother, false, 7);
    fNavigator.SetWorldVolume(fWorldPV);
  }

  // Placements keep pointers to their frame rotations.
  G4RotationMatrix fMotherFrame;
  G4RotationMatrix fDaughterFrame;
  G4LogicalVolume* fWorld = nullptr;
  G4LogicalVolume* fMother = nullptr;
  G4LogicalVolume* fDaughter = nullptr;
  G4VPhysicalVolume* fWorldPV = nullptr;
  G4VPhysicalVolume* fMotherA = nullptr;
  G4VPhysicalVolume* fMotherB = nullptr;
  G4VPhysicalVolume* fDaughterPV = nullptr;
  G4Navigator fNavigator;
};

TEST_F(NestedPlacements, LocatesVolumesCopiesAndLocalCoordinates)
{
  struct Case
  {
    G4ThreeVector point;
    const char* volume;
    G4int copy;
    G4ThreeVector local;
  };
  // Mother local = Rz(90) (p - t); daughter local = Rx(90) (mother local - (50, 0, 0)).
  const Case cases[] = {
    {{200, 90, 0}, "MotherA", 1, {-90, 0, 0}},
    {{-200, 90, 0}, "MotherB", 2, {-90, 0, 0}},
    {{200, -45, 3}, "Daughter", 7, {-5, -3, 0}},
    {{-200, -45, 3}, "Daughter", 7, {-5, -3, 0}},
    {{260, 0, 0}, "World", 0, {260, 0, 0}},
    {{200, 0, 25}, "World", 0, {200, 0, 25}},
  };
  for (G4bool relative : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.volume);
      G4VPhysicalVolume* pv = fNavigator.LocateGlobalPointAndSetup(c.point, nullptr, relative);
      ASSERT_NE(pv, nullptr);
      EXPECT_EQ(pv->GetName(), c.volume);
      EXPECT_TRUE(Near(fNavigator.GetCurrentLocalCoordinate(), c.local, 1e-12));
      std::unique_ptr<G4TouchableHistory> touchable(fNavigator.CreateTouchableHistory());
      EXPECT_EQ(touchable->GetCopyNumber(), c.copy);
      EXPECT_TRUE(Near(touchable->GetHistory()->GetTopTransform().TransformPoint(c.point), c.local, 1e-12));
    }
  }

  // The daughter inside the first mother, seen through its touchable.
  fNavigator.LocateGlobalPointAndSetup(G4ThreeVector(200, -45, 3));
  std::unique_ptr<G4TouchableHistory> t(fNavigator.CreateTouchableHistory());
  ASSERT_EQ(t->GetHistoryDepth(), 2);
  EXPECT_EQ(t->GetVolume(1), fMotherA);
  EXPECT_EQ(t->GetVolume(2), fWorldPV);
  EXPECT_EQ(t->GetCopyNumber(1), 1);
  EXPECT_EQ(t->GetSolid(), fDaughter->GetSolid());
  EXPECT_TRUE(Near(t->GetTranslation(), G4ThreeVector(200, -50, 0), 1e-12));
  EXPECT_TRUE(Near(t->GetTranslation(1), G4ThreeVector(200, 0, 0), 1e-12));
  // The touchable's rotation is the frame rotation from the global frame.
  const G4ThreeVector v(0.2, 0.3, -0.9);
  EXPECT_TRUE(Near(*t->GetRotation() * v, t->GetHistory()->GetTopTransform().TransformAxis(v), 1e-14));
  EXPECT_EQ(t->MoveUpHistory(), 1);
  EXPECT_EQ(t->GetVolume(), fMotherA);
}

TEST_F(NestedPlacements, StepsAcrossRotatedBoundaries)
{
  G4double safety = -1.;
  // Along +x from the origin: the second mother is behind, the first is 150 away.
  fNavigator.LocateGlobalPointAndSetup(G4ThreeVector());
  EXPECT_NEAR(fNavigator.ComputeStep(G4ThreeVector(), kX, 1000., safety), 150., 1e-9);
  EXPECT_NEAR(safety, 150., 1e-9);
  EXPECT_EQ(fNavigator.ComputeStep(G4ThreeVector(), kX, 100., safety), kInfinity);

  // Along +y through the first mother and its daughter.
  struct Leg
  {
    G4double length;
    const char* entered;
    G4ThreeVector normal;
  };
  const Leg legs[] = {
    {100., "MotherA", kY}, {40., "Daughter", kY}, {20., "MotherA", kY}, {140., "World", kY},
    {900., nullptr, kY},
  };
  G4ThreeVector p(200, -200, 0);
  fNavigator.LocateGlobalPointAndSetup(p, &kY, false, false);
  for (const Leg& leg : legs) {
    const G4double step = fNavigator.ComputeStep(p, kY, 5000., safety);
    ASSERT_NEAR(step, leg.length, 1e-9) << "towards " << (leg.entered ? leg.entered : "outside");
    G4bool valid = false;
    EXPECT_TRUE(Near(fNavigator.GetGlobalExitNormal(p, &valid), leg.normal, 1e-12));
    EXPECT_TRUE(valid);
    p += step * kY;
    fNavigator.SetGeometricallyLimitedStep();
    G4VPhysicalVolume* pv = fNavigator.LocateGlobalPointAndSetup(p);
    if (leg.entered == nullptr) {
      EXPECT_EQ(pv, nullptr);
    } else {
      ASSERT_NE(pv, nullptr);
      EXPECT_EQ(pv->GetName(), leg.entered);
    }
  }
  EXPECT_TRUE(fNavigator.ExitedMotherVolume());
  std::unique_ptr<G4TouchableHistory> outside(fNavigator.CreateTouchableHistory());
  EXPECT_EQ(outside->GetVolume(), nullptr);
}

TEST_F(NestedPlacements, PointsOnBoundariesFollowTheDirection)
{
  // On the face shared by the first mother and the world.
  const G4ThreeVector face(150, 0, 0);
  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(face, &kX, false, false), fMotherA);
  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(face, &kX, true, false), fMotherA);
  const G4ThreeVector back = -kX;
  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(face, &back, true, false), fWorldPV);
  EXPECT_TRUE(fNavigator.ExitedMotherVolume());
  // Without a direction a surface point belongs to the volume inside.
  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(face, nullptr, false), fMotherA);
  // A direction given but to be ignored is ignored.
  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(face, &back, false, true), fMotherA);

  // Outside the world, and back in with a relative search.
  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(G4ThreeVector(0, 0, 1001)), nullptr);
  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(G4ThreeVector(0, 0, 1000 + 1e-3 * kCarTolerance), &kZ,
                                                 true, false),
            nullptr);
  EXPECT_EQ(fNavigator.LocateGlobalPointAndSetup(G4ThreeVector(200, -50, 0)), fDaughterPV);
}

TEST_F(NestedPlacements, SafetyIsTheDistanceToTheNearestBoundary)
{
  struct Case
  {
    G4ThreeVector point;
    G4double safety;
  };
  const Case cases[] = {
    {{0, 0, 0}, 150.},      // nearest: either mother's near face
    {{200, -50, 0}, 10.},   // the daughter's centre
    {{200, -50, 15}, 5.},   // in the mother above the daughter: its z face
    {{200, 90, 0}, 10.},    // in the mother near its far end
    {{0, 0, 995}, 5.},      // near the world's top
  };
  for (const Case& c : cases) {
    fNavigator.LocateGlobalPointAndSetup(c.point, nullptr, false);
    EXPECT_NEAR(fNavigator.ComputeSafety(c.point), c.safety, 1e-9) << c.point;
  }
}

TEST_F(NestedPlacements, TouchableHandleChangesOnlyWithTheVolume)
{
  G4TouchableHandle handle;
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(G4ThreeVector(200, 90, 0), kY, handle, false);
  ASSERT_TRUE(handle);
  const G4VTouchable* first = handle();
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(G4ThreeVector(200, 80, 1), kY, handle);
  EXPECT_EQ(handle(), first);
  G4TouchableHandle kept = handle;
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(G4ThreeVector(200, -50, 0), kY, handle);
  EXPECT_NE(handle(), first);
  EXPECT_EQ(kept->GetVolume(), fMotherA);
  EXPECT_EQ(handle->GetVolume(), fDaughterPV);
  EXPECT_EQ(kept.GetCount(), 1u);
}

// Tracking asks the navigator to keep the touchables it makes: a search that
// comes back to a place gets the touchable made for it before, unless that
// touchable has since been moved up its history or the kept ones were dropped.
TEST_F(NestedPlacements, KeptTouchablesComeBackForTheSamePlaceOnly)
{
  fNavigator.KeepTouchables(true);
  const G4ThreeVector inMother(200, 90, 0), inDaughter(200, -50, 0), inOtherMother(-200, 90, 0);
  G4TouchableHandle handle;
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(inMother, kY, handle, false);
  const G4TouchableHandle mother = handle;
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(inDaughter, kY, handle);
  const G4TouchableHandle daughter = handle;
  EXPECT_EQ(daughter->GetVolume(), fDaughterPV);
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(inMother, kY, handle);
  EXPECT_EQ(handle(), mother());
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(inDaughter, kY, handle);
  EXPECT_EQ(handle(), daughter());
  // The same volume and copy numbers down another chain is another place.
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(inOtherMother, kY, handle);
  EXPECT_NE(handle(), mother());
  EXPECT_EQ(handle->GetVolume(), fMotherB);

  daughter->MoveUpHistory();
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(inDaughter, kY, handle);
  EXPECT_NE(handle(), daughter());
  EXPECT_EQ(handle->GetVolume(), fDaughterPV);
  EXPECT_EQ(handle->GetReplicaNumber(1), 1);

  fNavigator.ForgetKeptTouchables();
  fNavigator.LocateGlobalPointAndUpdateTouchableHandle(inMother, kY, handle);
  EXPECT_NE(handle(), mother());
  EXPECT_EQ(handle->GetVolume(), fMotherA);
  fNavigator.KeepTouchables(false);
}

TEST(TransportationManager, ProvidesTrackingNavigatorAndGlobalField)
{
  G4TransportationManager* manager = G4TransportationManager::GetTransportationManager();
  EXPECT_EQ(manager, G4TransportationManager::GetTransportationManager());
  ASSERT_NE(manager->GetNavigatorForTracking(), nullptr);
  ASSERT_NE(manager->GetFieldManager(), nullptr);
  EXPECT_FALSE(manager->GetFieldManager()->DoesFieldExist());
  ASSERT_NE(manager->GetPropagatorInField(), nullptr);
  EXPECT_EQ(manager->GetPropagatorInField()->GetNavigatorForPropagating(), manager->GetNavigatorForTracking());
}

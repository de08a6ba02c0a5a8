/*
 * Checks that the G4SolidStore singleton follows the life of the solids: construction enters them,
 * destruction or a failed constructor takes them out, and Clean deletes what is left. The store is
 * shared with other tests in the same program, so each test must leave it as it found it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "G4Box.hh"
#include "G4Exception.hh"
#include "G4SolidStore.hh"

namespace
{
G4bool Registered(const G4VSolid* solid)
{
  const G4SolidStore* store = G4SolidStore::GetInstance();
  return std::find(store->begin(), store->end(), solid) != store->end();
}
}  // namespace

TEST(SolidStore, RegistersOnConstructionAndLeavesOnDestruction)
{
  auto* box = new G4Box("StoreBox", 1., 2., 3.);
  EXPECT_TRUE(Registered(box));
  EXPECT_EQ(G4SolidStore::GetInstance()->GetSolid("StoreBox"), box);
  delete box;
  EXPECT_FALSE(Registered(box));
  EXPECT_EQ(G4SolidStore::GetInstance()->GetSolid("StoreBox", false), nullptr);
}

TEST(SolidStore, FindsFirstOrLastOfAName)
{
  G4Box first("Twin", 1., 1., 1.);
  G4Box second("Twin", 2., 2., 2.);
  const G4SolidStore* store = G4SolidStore::GetInstance();
  EXPECT_EQ(store->GetSolid("Twin"), &first);
  EXPECT_EQ(store->GetSolid("Twin", true, true), &second);
}

TEST(SolidStore, FailedConstructionLeavesNothingBehind)
{
  const std::size_t before = G4SolidStore::GetInstance()->size();
  // The base class has already registered the solid when the bad half-length is refused, so
  // unwinding must take the entry out again.
  EXPECT_THROW(G4Box("Bad", -1., 1., 1.), G4FatalException);
  EXPECT_EQ(G4SolidStore::GetInstance()->size(), before);
}

TEST(SolidStore, CleanDeletesEverySolid)
{
  // Set aside the solids other tests own, so that only these two are cleaned.
  G4SolidStore* store = G4SolidStore::GetInstance();
  const std::vector<G4VSolid*> others(store->begin(), store->end());
  store->clear();
  new G4Box("Owned1", 1., 1., 1.);
  // On the heap and without an owner, because Clean deletes them; a solid on the stack would be
  // destroyed twice.
  new G4Box("Owned2", 1., 1., 1.);
  G4SolidStore::Clean();
  EXPECT_TRUE(store->empty());
  store->assign(others.begin(), others.end());
}

/*
 * Runs the factory over the whole catalogue, expecting a non-null result per list and null for
 * LastElement or -3.
 */
#include "PhysicsListFactory.h"

#include <gtest/gtest.h>

TEST(PhysicsListFactoryTest, EveryListOfTheCatalogueIsBuilt)
{
  for (PhysicsList::Type type : allPhysicsListTypes())
    EXPECT_NE(createPhysicsList(type), nullptr) << physicsListName(type);
  EXPECT_EQ(createPhysicsList(PhysicsList::LastElement), nullptr);
  EXPECT_EQ(createPhysicsList(static_cast<PhysicsList::Type>(-3)), nullptr);
}

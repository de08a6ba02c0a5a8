/*
 * Checks that the catalogue's names, descriptions and categories agree with the PhysicsList::Type
 * enum. The first test walks allPhysicsListTypes() and compares names with Qt's meta-object keys,
 * the second pins exact texts, and the third joins the four category lists and compares the result
 * with the full list. The tests share no state, so they can run in any order.
 */
#include "PhysicsList.h"

#include <QMetaEnum>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

TEST(PhysicsListCatalogueTest, NamesAreTheKeysAndDescriptionsStartWithThem)
{
  const QMetaEnum keys = QMetaEnum::fromType<PhysicsList::Type>();
  // The 22 selectable lists plus the LastElement sentinel, which has a key but is not in the
  // catalogue.
  ASSERT_EQ(keys.keyCount(), 23);
  std::set<std::string> descriptions;
  for (PhysicsList::Type type : allPhysicsListTypes()) {
    const std::string name = physicsListName(type);
    EXPECT_EQ(name, keys.valueToKey(type));
    const std::string description = physicsListDescription(type);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(description.rfind(name + " (", 0), 0u) << description;
    descriptions.insert(description);
  }
  // The run-control panel finds a list by its description: all must differ.
  EXPECT_EQ(descriptions.size(), 22u);
}

TEST(PhysicsListCatalogueTest, SampleTexts)
{
  struct Case
  {
    PhysicsList::Type type;
    const char* name;
    const char* description;
  };
  const Case cases[] = {
    {PhysicsList::FTFP_BERT, "FTFP_BERT", "FTFP_BERT (Fast + Bertini)"},
    {PhysicsList::QBBC, "QBBC", "QBBC (General-purpose, EM + Binary + CHIPS)"},
    {PhysicsList::Shielding, "Shielding", "Shielding (Optimized for radiation shielding)"},
    {PhysicsList::ShieldingLEND, "ShieldingLEND", "ShieldingLEND (Shielding + Low Energy Nuclear Data)"},
    {PhysicsList::QGSP_BIC_HPT, "QGSP_BIC_HPT", "QGSP_BIC_HPT (Binary + HP + Tracking)"},
    {PhysicsList::FTFP_BERT_ATL, "FTFP_BERT_ATL", "FTFP_BERT_ATL (ATLAS tuned variant)"},
    {PhysicsList::LastElement, "Unknown", "Unknown"},
    {static_cast<PhysicsList::Type>(-1), "Unknown", "Unknown"},
    {static_cast<PhysicsList::Type>(40), "Unknown", "Unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(physicsListName(c.type), c.name);
    EXPECT_EQ(physicsListDescription(c.type), c.description);
  }
  const std::string liege = physicsListDescription(PhysicsList::FTFP_INCLXX);
  EXPECT_EQ(liege, "FTFP_INCLXX (Li\xc3\xa8ge INC Model)");
  // The è takes two bytes in UTF-8 but one QString unit, hence 30 against 29.
  EXPECT_EQ(liege.size(), 30u);
  EXPECT_EQ(QString::fromStdString(liege).size(), 29);
}

TEST(PhysicsListCatalogueTest, CategoriesPartitionTheCatalogue)
{
  const std::vector<std::vector<PhysicsList::Type>> categories = {
    generalPurposePhysicsLists(), medicalShieldingPhysicsLists(), nuclearHighEnergyPhysicsLists(),
    specializedPhysicsLists()};
  const size_t sizes[] = {3, 5, 7, 7};
  std::vector<PhysicsList::Type> all;
  for (size_t i = 0; i < categories.size(); ++i) {
    EXPECT_EQ(categories[i].size(), sizes[i]);
    EXPECT_TRUE(std::is_sorted(categories[i].begin(), categories[i].end()));
    all.insert(all.end(), categories[i].begin(), categories[i].end());
  }
  EXPECT_EQ(all, allPhysicsListTypes());
  ASSERT_EQ(all.size(), 22u);
  // Values must run from 0 to 21 without gaps or repeats, so medical lists start at 3 and
  // specialized ones at 15.
  for (size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(all[i], static_cast<PhysicsList::Type>(i));
  EXPECT_EQ(medicalShieldingPhysicsLists().front(), PhysicsList::QGSP_BIC_HP);
  EXPECT_EQ(specializedPhysicsLists().front(), PhysicsList::LBE);
}

/*
 * Builds reference physics lists directly and checks their names, which kinds of physics they hold
 * and which additions they accept.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FTFP_BERT.hh"
#include "FTFP_INCLXX.hh"
#include "G4EmStandardPhysics.hh"
#include "G4IonBinaryCascadePhysics.hh"
#include "G4OpticalPhysics.hh"
#include "G4RadioactiveDecayPhysics.hh"
#include "QBBC_ABLA.hh"
#include "Shielding.hh"
#include "ShieldingLEND.hh"

TEST(ReferenceLists, HoldTheKernelPhysicsUnderTheirOwnNames)
{
  struct Case { std::unique_ptr<G4ReferencePhysicsList> list; const char* name; };
  Case cases[] = {
    {std::make_unique<FTFP_BERT>(0), "FTFP_BERT"},
    {std::make_unique<QBBC_ABLA>(0), "QBBC_ABLA"},
    {std::make_unique<Shielding>(0), "Shielding"},
    {std::make_unique<ShieldingLEND>(0), "ShieldingLEND"},
    {std::make_unique<FTFP_INCLXX>(0), "FTFP_INCLXX"},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.list->GetListName(), c.name);
    // One constructor for each of the four kinds asked for below, and nothing more.
    EXPECT_EQ(c.list->GetNumberOfPhysics(), 4) << c.name;
    EXPECT_NE(c.list->GetPhysicsWithType(bElectromagnetic), nullptr) << c.name;
    EXPECT_NE(c.list->GetPhysicsWithType(bDecay), nullptr) << c.name;
    EXPECT_NE(c.list->GetPhysicsWithType(bHadronElastic), nullptr) << c.name;
    EXPECT_NE(c.list->GetPhysicsWithType(bHadronInelastic), nullptr) << c.name;
  }
  // The fourth argument brings in one constructor more, hence 5 instead of 4.
  EXPECT_EQ(Shielding(0, "HP", "", true).GetNumberOfPhysics(), 5);
}

TEST(ReferenceLists, TakeTheProgramsExtrasButNoSecondOfAKind)
{
  FTFP_BERT list(0);
  list.RegisterPhysics(new G4OpticalPhysics(0));
  list.RegisterPhysics(new G4RadioactiveDecayPhysics(0));
  list.RegisterPhysics(new G4IonBinaryCascadePhysics(0));
  // The four of FTFP_BERT plus the three just added.
  EXPECT_EQ(list.GetNumberOfPhysics(), 7);
  auto* second = new G4EmStandardPhysics(0);
  list.RegisterPhysics(second);
  EXPECT_EQ(list.GetNumberOfPhysics(), 7);
  // The list already has electromagnetic physics, so it turned this one down and did not take
  // ownership; the count stays at 7 and the test must free it.
  delete second;
}

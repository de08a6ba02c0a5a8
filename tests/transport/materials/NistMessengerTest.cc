/*
 * Runs material commands through the UI manager and checks, for each, the return code and the text
 * it prints, good commands and refused ones alike.
 */
#include <gtest/gtest.h>

#include "CapturedOutput.hh"
#include "G4NistManager.hh"
#include "G4UImanager.hh"

TEST(NistMessenger, CommandsPrintTheDatabase)
{
  G4NistManager::Instance();
  G4UImanager* ui = G4UImanager::GetUIpointer();
  struct Case { const char* command; int code; const char* expected; };
  const Case cases[] = {
    {"/material/nist/listMaterials simple", 0, "G4_Pb"},
    {"/material/nist/listMaterials compound", 0, "G4_WATER"},
    {"/material/nist/listMaterials nonsense", 500, ""},
    {"/material/nist/printElementZ 82", 0, "Pb"},
    {"/material/nist/printElementZ 120", 300, ""},
    {"/material/g4/printMaterial G4_WATER", 0, "G4_WATER"},
    {"/material/g4/printMaterial NoSuchMaterial", 1, ""},
  };
  G4NistManager::Instance()->FindOrBuildMaterial("G4_WATER");
  for (const Case& c : cases) {
    CapturedOutput output;
    EXPECT_EQ(ui->ApplyCommand(c.command), c.code) << c.command;
    // For the refused commands the expected text is empty; find then returns 0, so only the return
    // code is really tested.
    EXPECT_NE(output.out.find(c.expected), std::string::npos) << c.command << "\n" << output.out;
  }
}

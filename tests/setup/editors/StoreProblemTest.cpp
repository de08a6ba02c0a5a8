/*
 * Each test writes a truncated JSON file where a store keeps its data, has the shared store
 * instance load it, and then reads what the dialogs built on that store tell the user. User data
 * is isolated before the store is asked for its path, and load() runs before a dialog is built.
 * The particle test goes on to save and follows the damaged bytes to their new place, while the
 * material test compares two dialogs with the store's own problem text.
 */
#include "AddMaterialDialog.h"
#include "CustomMaterialStore.h"
#include "CustomParticleDialog.h"
#include "CustomParticleStore.h"
#include "EditorsTestSupport.h"
#include "FileSizeLimit.h"
#include "ManageMaterialsDialog.h"
#include "PrimaryButton.h"
#include "Screenshots.h"
#include "StoreProblemLabel.h"

#include "G4ParticleSets.hh"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>

#include <gtest/gtest.h>

// A damaged file of the user's definitions is moved aside, never lost; the
// dialogs that change the store say so.
namespace {

const QByteArray damaged = "[{\"id\": \"a\", \"displayName\": \"half written";

// A failed ASSERT_TRUE leaves only this helper, not the calling test. The QFile closes as it goes
// out of scope, so the bytes are on disk before the caller's load().
void writeDamaged(const QString& path)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(damaged);
}

TEST(StoreProblemTest, TheParticleDialogTellsWhereADamagedFileWasKept)
{
  G4ConstructAllParticles();
  isolateUserData();
  const QString path = CustomParticleStore::filePath();
  writeDamaged(path);
  CustomParticleStore::instance().load();

  CustomParticleDialog dialog;
  showAndWait(&dialog);
  ASSERT_TRUE(dialog.storeProblemLabel->isVisible());
  EXPECT_TRUE(dialog.storeProblemLabel->text().contains(path + " is not valid JSON"))
    << dialog.storeProblemLabel->text().toStdString();
  EXPECT_TRUE(dialog.storeProblemLabel->text().contains("it will be kept under another name"));

  // The first save moves the damaged file aside and says where it went.
  QTest::mouseClick(dialog.saveButton, Qt::LeftButton);
  // The group takes the path up to the full stop that ends the text. It matches no white space, so
  // the path of the kept file must have none.
  const QRegularExpression kept(QStringLiteral("it was kept as (\\S+)\\.$"));
  const QRegularExpressionMatch match = kept.match(dialog.storeProblemLabel->text());
  ASSERT_TRUE(match.hasMatch()) << dialog.storeProblemLabel->text().toStdString();
  EXPECT_EQ(fileContent(match.captured(1)), damaged);
  EXPECT_EQ(dialog.savedList->count(), 1);
  QTest::qWait(50);  // the layout makes room for the longer text
  saveScreenshot(&dialog, "custom_particle_dialog_store_problem.png");
}

TEST(StoreProblemTest, TheMaterialDialogsShowTheStoresProblem)
{
  isolateUserData();
  writeDamaged(CustomMaterialStore::filePath());
  CustomMaterialStore::instance().load();
  const QString problem = CustomMaterialStore::instance().problem();
  ASSERT_FALSE(problem.isEmpty());

  AddMaterialDialog add;
  ManageMaterialsDialog manage;
  // Both pointers are cast because a braced list in a range-for needs one element type.
  for (QDialog* dialog : {static_cast<QDialog*>(&add), static_cast<QDialog*>(&manage)}) {
    showAndWait(dialog);
    const auto* label = dialog->findChild<QLabel*>(QStringLiteral("storeProblemLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible()) << dialog->windowTitle().toStdString();
    EXPECT_TRUE(label->text().endsWith(problem)) << label->text().toStdString();
    dialog->close();
  }
  saveScreenshot(&manage, "manage_materials_store_problem.png");

  // A store that reads well shows nothing.
  QFile::remove(CustomMaterialStore::filePath());
  // The instance outlives the dialogs above, so it has to load again to drop the earlier problem;
  // a missing file counts as none.
  CustomMaterialStore::instance().load();
  ManageMaterialsDialog clean;
  showAndWait(&clean);
  EXPECT_FALSE(clean.storeProblemLabel->isVisible());
}

} // namespace

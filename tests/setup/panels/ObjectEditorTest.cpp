/*
 * Drives ZTRObjectCtrlsWidget, the editor of a single scene object. The editor works on its own
 * record, objectConfig, and hands changes on through signals instead of adding the object to the
 * run configuration. Two signals are told apart throughout: configChanged carries the edited
 * record, while updated comes only with some of the edits. Renaming runs through a modal input
 * dialog, whose answer has to be arranged before the button is clicked.
 */
#include "FieldGuard.h"
#include "MaterialComboBox.h"
#include "PanelTestSupport.h"
#include "PrimaryButton.h"
#include "TavoVector3Control.h"
#include "ZTRObjectCtrlsWidget.h"
#include "ZTRSceneGraph.h"
#include "ZTRShapeControl.h"

#include <QInputDialog>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

using ObjectEditorTest = PanelTest;

// Types the answer into the rename dialog and confirms it (or cancels).
void answerRename(const QString& typed, bool confirm = true)
{
  // Both values are captured by copy, because the action runs after this function has returned and
  // its parameters are gone.
  whenModalOpens<QInputDialog>([typed, confirm](QInputDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Rename Object");
    EXPECT_EQ(dialog->labelText(), "Name:");
    dialog->setTextValue(typed);
    if (confirm)
      dialog->accept();
    else
      dialog->reject();
  });
}

} // namespace

TEST_F(ObjectEditorTest, NewEditorShowsItsRecordAndPublishesItsMesh)
{
  ZTRObjectConfiguration config;
  config.size = G4ThreeVector(11, 12, 13);
  ZTRObjectCtrlsWidget editor(nullptr, config);
  EXPECT_EQ(editor.titleLabel->text(), "Object");
  EXPECT_EQ(editor.uuid(), config.uuid);
  EXPECT_EQ(editor.shapeControl->yEdit->text(), "12");
  EXPECT_TRUE(editor.fieldStrengthEdit->isHidden());
  EXPECT_TRUE(editor.fieldDirectionControl->isHidden());
  // Object meshes are filed under the record's uuid, so the editor has to keep the uuid it was
  // given.
  EXPECT_TRUE(ZTRSceneGraph::instance().objectMeshes.contains(config.uuid));
  EXPECT_EQ(editor.objectConfig, config);
  EXPECT_TRUE(runConfiguration.sceneObjects.isEmpty());
}

TEST_F(ObjectEditorTest, RenameCleansTheTypedName)
{
  // 60 letters and ten question marks, 70 characters in all, of which only the letters may remain.
  const QString seventy = QString(60, 'n') + QStringLiteral("??????????");
  const struct
  {
    QString typed;
    QString expected;
  } cases[] = {
    {"  a/b:c  ", "abc"},
    {seventy, QString(60, 'n')},
    {"???", "Object"},
    {"   ", "Object"},  // blank keeps the name before
    {"Shield\t<1>", "Shield1"},
  };
  ZTRObjectCtrlsWidget editor(nullptr, ZTRObjectConfiguration());
  QSignalSpy changed(&editor, &ZTRObjectCtrlsWidget::configChanged);
  QSignalSpy updated(&editor, &ZTRObjectCtrlsWidget::updated);
  QString expected;
  for (const auto& c : cases) {
    answerRename(c.typed);
    QTest::mouseClick(editor.renameButton, Qt::LeftButton);
    EXPECT_EQ(editor.objectConfig.name, c.expected) << c.typed.toStdString();
    EXPECT_EQ(editor.titleLabel->text(), c.expected);
  }
  // Five answers but four reports, as the blank one changes nothing. A new name does not affect
  // the geometry, so updated stays silent.
  EXPECT_EQ(changed.count(), 4);
  EXPECT_EQ(updated.count(), 0);

  // A cancelled dialog must leave the name alone, even though text was entered.
  answerRename("Never", false);
  QTest::mouseClick(editor.renameButton, Qt::LeftButton);
  EXPECT_EQ(editor.objectConfig.name, "Shield1");
}

TEST_F(ObjectEditorTest, FieldStrengthRefreshesTheOwnerButNotThePreview)
{
  ZTRObjectCtrlsWidget editor(nullptr, ZTRObjectConfiguration());
  editor.show();
  QSignalSpy changed(&editor, &ZTRObjectCtrlsWidget::configChanged);
  QSignalSpy updated(&editor, &ZTRObjectCtrlsWidget::updated);

  QTest::mouseClick(editor.magneticFieldButton, Qt::LeftButton);
  EXPECT_TRUE(editor.objectConfig.enableMagneticField);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(updated.count(), 1);

  // A new strength is reported to the owner, but updated stays at 1. The direction typed below
  // raises it to 2.
  typeInto(editor.fieldStrengthEdit, "3");
  EXPECT_EQ(editor.objectConfig.magneticFieldStrength, 3);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(updated.count(), 1);
  // The signal's argument is the whole record and must already hold the new strength.
  EXPECT_EQ(changed.last().at(0).value<ZTRObjectConfiguration>().magneticFieldStrength, 3);

  typeInto(vectorField(editor.fieldDirectionControl, 1), "1");
  EXPECT_EQ(editor.objectConfig.magneticFieldDirection, G4ThreeVector(0, 1, 0));
  EXPECT_EQ(updated.count(), 2);
}

TEST_F(ObjectEditorTest, PresetMaterialIsHandedOnWithEmptyNames)
{
  ZTRObjectConfiguration config;
  // Starts with leftovers of a custom material, to show that choosing a preset clears both texts
  // in the record handed on.
  config.materialName = "Old custom";
  config.customMaterialDefinitionJson = "{}";
  ZTRObjectCtrlsWidget editor(nullptr, config);
  QSignalSpy changed(&editor, &ZTRObjectCtrlsWidget::configChanged);
  editor.materialCombo->setCurrentIndex(editor.materialCombo->indexOfPreset(Material::Water));
  ASSERT_EQ(changed.count(), 1);
  const auto handed = changed.first().at(0).value<ZTRObjectConfiguration>();
  EXPECT_EQ(handed.materialType, Material::Water);
  EXPECT_TRUE(handed.materialName.isEmpty());
  EXPECT_TRUE(handed.customMaterialDefinitionJson.isEmpty());
}

TEST_F(ObjectEditorTest, ShapeChangeReportsOnceMoreAfterTheSize)
{
  ZTRObjectCtrlsWidget editor(nullptr, ZTRObjectConfiguration());
  QSignalSpy changed(&editor, &ZTRObjectCtrlsWidget::configChanged);
  QSignalSpy updated(&editor, &ZTRObjectCtrlsWidget::updated);
  editor.shapeCombo->setCurrentText("Cone");
  EXPECT_EQ(editor.objectConfig.shape, ZTRShape::Cone);
  // One choice gives two reports of the record but a single updated.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(updated.count(), 1);

  // A hole wider than the tube: the shape changes, its parameters do not.
  editor.shapeCombo->setCurrentText("Box");
  // Typed while the shape is a box, so the width is already waiting when the tube is chosen.
  typeInto(editor.shapeControl->holeWidthEdit, "50");
  leave(editor.shapeControl->holeWidthEdit);  // the focus moves on to the shape selector
  changed.clear();
  updated.clear();
  editor.shapeCombo->setCurrentText("Tube");
  EXPECT_EQ(editor.objectConfig.shape, ZTRShape::Tube);
  // The report for the shape still comes, but the refused parameters bring neither the second
  // report nor an updated.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(updated.count(), 0);
}

TEST_F(ObjectEditorTest, CloneAndDeleteOnlyAsk)
{
  ZTRObjectConfiguration config;
  ZTRObjectCtrlsWidget editor(nullptr, config);
  editor.show();
  QSignalSpy clones(&editor, &ZTRObjectCtrlsWidget::requestClone);
  QSignalSpy deletions(&editor, &ZTRObjectCtrlsWidget::requestDelete);
  QTest::mouseClick(editor.cloneButton, Qt::LeftButton);
  QTest::mouseClick(editor.deleteButton, Qt::LeftButton);
  ASSERT_EQ(clones.count(), 1);
  // A clone request carries the full record, a delete request only the uuid. The editor carries
  // out neither, so its own record must be the same afterwards.
  EXPECT_EQ(clones.first().at(0).value<ZTRObjectConfiguration>(), config);
  ASSERT_EQ(deletions.count(), 1);
  EXPECT_EQ(deletions.first().at(0).toString(), config.uuid);
  EXPECT_EQ(editor.objectConfig, config);
  EXPECT_EQ(editor.cloneButton->toolTip(), "clone object");
}

TEST_F(ObjectEditorTest, PositionWaitsForACompleteNumber)
{
  ZTRObjectCtrlsWidget editor(nullptr, ZTRObjectConfiguration());
  QSignalSpy changed(&editor, &ZTRObjectCtrlsWidget::configChanged);
  QLineEdit* z = vectorField(editor.positionControl, 2);
  typeInto(z, "-");
  EXPECT_EQ(changed.count(), 0);
  // Continues after the minus sign: the text passes through "-4" and ends at -40.
  QTest::keyClicks(z, "40");
  EXPECT_EQ(editor.objectConfig.position, G4ThreeVector(0, 0, -40));
  // Emptying the field stores nothing, so leaving it shows -40 again.
  typeInto(z, "");
  leave(z);
  EXPECT_EQ(z->text(), "-40");
}

/*
 * Drives DetectorCtrlsWidget through its own fields, selectors and dialog, and checks what reaches
 * the run configuration and which signals announce it. Values travel both ways: construction and
 * loadFromConfig show the configuration, while typing or choosing writes to it. A refused edit
 * must leave the value that was in force before the edit began, even when shorter prefixes of the
 * typed text were acceptable. The tests count on known starting values, such as a world of 0.3,
 * 0.3, 0.4 and lead as the material.
 */
#include "AddMaterialDialog.h"
#include "CustomMaterialStore.h"
#include "DetectorCtrlsWidget.h"
#include "FieldGuard.h"
#include "MaterialComboBox.h"
#include "MaterialLibrary.h"
#include "PanelTestSupport.h"
#include "TavoVector3Control.h"
#include "ZTRSceneGraph.h"
#include "ZTRShapeControl.h"
#include "ZTRShapePreview.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <vtkPolyData.h>

namespace {

using DetectorPanelTest = PanelTest;

// Looks the hint up by object name among the panel's descendants, so the result is null while no
// hint exists.
QLabel* originHint(const QWidget& panel)
{
  return panel.findChild<QLabel*>(QStringLiteral("originLinkHint"));
}

} // namespace

TEST_F(DetectorPanelTest, ShowsTheDetectorAndPublishesItsMesh)
{
  // Set before the panel is built, because the constructor is what copies the configuration into
  // the fields.
  runConfiguration.detectorSize = G4ThreeVector(30, 40, 5);
  DetectorCtrlsWidget panel(nullptr);
  EXPECT_EQ(panel.titleLabel->text(), "Detector");
  EXPECT_EQ(panel.shapeControl->xEdit->text(), "30");
  EXPECT_EQ(panel.shapeCombo->currentText(), "Box");
  EXPECT_EQ(panel.materialCombo->selectedMaterialType(), Material::Lead);
  EXPECT_EQ(vectorField(panel.worldSizeControl, 2)->text(), "0.4");
  EXPECT_TRUE(panel.useSensitiveButton->isChecked());
  EXPECT_TRUE(panel.fieldStrengthEdit->isHidden());
  ASSERT_NE(ZTRSceneGraph::instance().detectorMesh.GetPointer(), nullptr);
  // The scene graph must hold the very mesh object of the preview, not an equal copy, hence the
  // comparison of pointers.
  EXPECT_EQ(ZTRSceneGraph::instance().detectorMesh.GetPointer(), panel.shapeControl->preview->mesh.GetPointer());
  // Showing the configuration wrote nothing back.
  EXPECT_EQ(runConfiguration.worldSize, G4ThreeVector(0.3, 0.3, 0.4));
}

TEST_F(DetectorPanelTest, WorldSizeRefusesZeroAndTakesSmallWorlds)
{
  DetectorCtrlsWidget panel(nullptr);
  QSignalSpy spy(&panel, &DetectorCtrlsWidget::worldUpdated);
  QLineEdit* x = vectorField(panel.worldSizeControl, 0);
  // Typing alone neither stores nor announces the zero; the text stays as typed until the field is
  // left, and only then does 0.3 come back.
  typeInto(x, "0");
  EXPECT_EQ(runConfiguration.worldSize, G4ThreeVector(0.3, 0.3, 0.4));
  EXPECT_EQ(spy.count(), 0);
  leave(x);
  EXPECT_EQ(x->text(), "0.3");
  spy.clear();
  typeInto(x, "0.5");
  EXPECT_EQ(runConfiguration.worldSize, G4ThreeVector(0.5, 0.3, 0.4));
  // The text passes through "0" and "0." before it reads 0.5. Neither is a valid size, so a single
  // announcement is expected for three keystrokes.
  EXPECT_EQ(spy.count(), 1);
  // A minus sign is refused, and the edit with it: never a world of 2 m.
  typeInto(x, "-2");
  EXPECT_EQ(runConfiguration.worldSize, G4ThreeVector(0.5, 0.3, 0.4));
  leave(x);
  EXPECT_EQ(x->text(), "0.5");
  EXPECT_TRUE(x->toolTip().startsWith("Detector › World Size (m) › X: \"-\" was not accepted: enter a number from "
                                      "0.0001 to 10000"))
    << x->toolTip().toStdString();
}

TEST_F(DetectorPanelTest, FieldStrengthAndDirectionStoreOnlyFinishedValues)
{
  DetectorCtrlsWidget panel(nullptr);
  panel.show();
  QTest::mouseClick(panel.magneticFieldButton, Qt::LeftButton);
  EXPECT_TRUE(runConfiguration.enableMagneticField);
  EXPECT_TRUE(panel.fieldStrengthEdit->isVisible());

  QSignalSpy spy(&panel, &DetectorCtrlsWidget::detectorUpdated);
  // The strongest field a loaded file may hold is also the strongest typed.
  typeInto(panel.fieldStrengthEdit, "1000");
  EXPECT_EQ(runConfiguration.magneticFieldStrength, 1000);
  // A lone minus sign may be the start of a number, so it is not stored; leaving the field
  // replaces it with the strength in force.
  typeInto(panel.fieldStrengthEdit, "-");
  EXPECT_EQ(runConfiguration.magneticFieldStrength, 1000);
  leave(panel.fieldStrengthEdit);
  EXPECT_EQ(panel.fieldStrengthEdit->text(), "1000");
  // Confirming the stored value announces nothing new.
  spy.clear();
  QTest::keyClick(panel.fieldStrengthEdit, Qt::Key_Return);
  EXPECT_EQ(spy.count(), 0);
  // The prefixes 1, 12 and 120 are all within the limit of 1000, yet the strength expected
  // afterwards is the 1000 from before the edit, not 120.
  typeInto(panel.fieldStrengthEdit, "1200");
  EXPECT_EQ(runConfiguration.magneticFieldStrength, 1000);
  leave(panel.fieldStrengthEdit);
  EXPECT_EQ(panel.fieldStrengthEdit->text(), "1000");

  QLineEdit* dx = vectorField(panel.fieldDirectionControl, 0);
  typeInto(dx, "-");
  EXPECT_EQ(runConfiguration.magneticFieldDirection, G4ThreeVector(0, 0, 1));
  QTest::keyClicks(dx, "1");
  // The z component goes from 1 to 0 as x becomes -1, so the stored direction is not simply the
  // old one with its x replaced.
  EXPECT_EQ(runConfiguration.magneticFieldDirection, G4ThreeVector(-1, 0, 0));
}

TEST_F(DetectorPanelTest, PositionIsAnnouncedWithTheOriginLinkHint)
{
  DetectorCtrlsWidget panel(nullptr);
  QSignalSpy spy(&panel, &DetectorCtrlsWidget::detectorPositionUpdated);
  typeInto(vectorField(panel.positionControl, 0), "5");
  EXPECT_EQ(runConfiguration.detectorPosition, G4ThreeVector(5, 0, 0));
  EXPECT_EQ(spy.count(), 1);
  QLabel* hint = originHint(panel);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), "Linked to Grid Origin — change will affect both.");
  // Removes the first hint so that the lookup after the second edit can only find a new one. With
  // the lock off, none may appear.
  delete hint;

  runConfiguration.lockGridOriginToDetectorPosition = false;
  typeInto(vectorField(panel.positionControl, 1), "7");
  EXPECT_EQ(runConfiguration.detectorPosition, G4ThreeVector(5, 7, 0));
  EXPECT_EQ(originHint(panel), nullptr);
}

TEST_F(DetectorPanelTest, ShapeChangeStoresValidParametersOnly)
{
  DetectorCtrlsWidget panel(nullptr);
  QSignalSpy spy(&panel, &DetectorCtrlsWidget::detectorUpdated);
  // Selecting by text goes through the selector's change signal, as a user's choice would, so the
  // shape is stored and the hole field appears.
  panel.shapeCombo->setCurrentText("Tube");
  EXPECT_EQ(runConfiguration.detectorShape, ZTRShape::Tube);
  EXPECT_FALSE(panel.shapeControl->holeWidthEdit->isHidden());
  EXPECT_GE(spy.count(), 1);

  typeInto(panel.shapeControl->holeWidthEdit, "8");
  EXPECT_EQ(runConfiguration.detectorShapeBaseHoleWidth, 8);
  // A hole as wide as the tube is refused and nothing is published.
  spy.clear();
  typeInto(panel.shapeControl->holeWidthEdit, "25");
  // "2" was valid on the way and published, but the width in force stays 8.
  EXPECT_EQ(runConfiguration.detectorShapeBaseHoleWidth, 8);
  // The one signal belongs to the "2". Going back to 8 when "25" is refused is not announced by a
  // second one.
  EXPECT_EQ(spy.count(), 1);
  leave(panel.shapeControl->holeWidthEdit);
  EXPECT_EQ(panel.shapeControl->holeWidthEdit->text(), "25");  // valid text, refused shape: left for the user

  // An empty field has no value to store, so leaving it brings back the depth of 5 in force.
  typeInto(panel.shapeControl->zEdit, "");
  leave(panel.shapeControl->zEdit);
  EXPECT_EQ(panel.shapeControl->zEdit->text(), "5");
  EXPECT_EQ(runConfiguration.detectorSize.z(), 5);

  // A size beyond 1e6 mm: the 200000 accepted on the way does not stay.
  const double width = runConfiguration.detectorSize.x();
  typeInto(panel.shapeControl->xEdit, "2000000");
  EXPECT_EQ(runConfiguration.detectorSize.x(), width);
  leave(panel.shapeControl->xEdit);
  // Compared as a number, so the test does not depend on how the field formats the width.
  EXPECT_EQ(panel.shapeControl->xEdit->text().toDouble(), width);
  EXPECT_TRUE(panel.shapeControl->xEdit->toolTip().contains("\"2000000\" was not accepted: enter a number from 0.0001 to 1e6"))
    << panel.shapeControl->xEdit->toolTip().toStdString();
}

TEST_F(DetectorPanelTest, MaterialChoiceStoresPresetsAndCustomDefinitions)
{
  // Made before the panel, so that the material is already in the library when the selector is
  // filled.
  MaterialLibrary::instance().createDensityOverride("Dense Water", "G4_WATER", 1.5);
  DetectorCtrlsWidget panel(nullptr);
  panel.materialCombo->setCurrentIndex(panel.materialCombo->indexOfCustom("Dense Water"));
  EXPECT_EQ(runConfiguration.detectorMaterialType, Material::UserDefined);
  EXPECT_EQ(runConfiguration.detectorMaterialName, "Dense Water");
  // The configuration carries the whole definition as JSON beside the name, so the text is parsed
  // and its members are checked one by one.
  const QJsonObject definition = QJsonDocument::fromJson(runConfiguration.customMaterialDefinitionJson.toUtf8()).object();
  EXPECT_EQ(definition.value("name").toString(), "Dense Water");
  EXPECT_EQ(definition.value("baseMaterialName").toString(), "G4_WATER");

  // Going back to a preset must also empty the custom name and definition, or the configuration
  // would describe two materials at once.
  panel.materialCombo->setCurrentIndex(panel.materialCombo->indexOfPreset(Material::Water));
  EXPECT_EQ(runConfiguration.detectorMaterialType, Material::Water);
  EXPECT_TRUE(runConfiguration.detectorMaterialName.isEmpty());
  EXPECT_TRUE(runConfiguration.customMaterialDefinitionJson.isEmpty());
}

TEST_F(DetectorPanelTest, LoadedCustomMaterialIsBuiltFromTheConfiguration)
{
  DetectorCtrlsWidget panel(nullptr);
  // These fields are changed behind the panel's back, as loading a file would do. Nothing shows
  // until loadFromConfig is called, and this test has not registered "Light Lead" anywhere
  // beforehand.
  runConfiguration.detectorMaterialType = Material::UserDefined;
  runConfiguration.detectorMaterialName = "Light Lead";
  runConfiguration.customMaterialDefinitionJson =
    R"({"name":"Light Lead","kind":0,"density_g_cm3":5.5,"baseMaterialName":"G4_Pb"})";
  runConfiguration.detectorShape = ZTRShape::Sphere;
  runConfiguration.detectorPosition = G4ThreeVector(1.23456789, 0, 0);
  panel.loadFromConfig();
  EXPECT_EQ(panel.materialCombo->selectedCustomName(), "Light Lead");
  EXPECT_EQ(runConfiguration.detectorMaterialName, "Light Lead");
  EXPECT_EQ(panel.shapeCombo->currentText(), "Sphere");
  EXPECT_FALSE(panel.shapeControl->polarAngleEdit->isHidden());
  // The field shows six significant digits, so 1.23456789 reads 1.23457.
  EXPECT_EQ(vectorField(panel.positionControl, 0)->text(), "1.23457");
}

TEST_F(DetectorPanelTest, MaterialMadeInTheDialogBecomesTheDetectorsMaterial)
{
  DetectorCtrlsWidget panel(nullptr);
  // This entry is a command rather than a material: choosing it opens the dialog. It is looked up
  // by its text because its index depends on how many materials are listed.
  const int addItem = panel.materialCombo->findText("Add Material...");
  ASSERT_GE(addItem, 0);

  // Cancelled: nothing changes.
  whenModalOpens<AddMaterialDialog>([](AddMaterialDialog* dialog) { dialog->reject(); });
  panel.materialCombo->setCurrentIndex(addItem);
  EXPECT_EQ(runConfiguration.detectorMaterialType, Material::Lead);
  EXPECT_EQ(panel.materialCombo->selectedMaterialType(), Material::Lead);

  whenModalOpens<AddMaterialDialog>([](AddMaterialDialog* dialog) {
    QTest::keyClicks(dialog->nameEdit, "Salt Water");
    const QList<QListWidgetItem*> water = dialog->nistList->findItems("G4_WATER", Qt::MatchExactly);
    // Exactly one match is required before first() is taken, as first() on an empty list is not
    // allowed.
    ASSERT_EQ(water.size(), 1);
    dialog->nistList->setCurrentItem(water.first());
    dialog->densitySpin->setValue(1.03);
    QTest::mouseClick(dialog->findChild<QPushButton*>("createButton"), Qt::LeftButton);
  });
  // The index found earlier still fits, because the cancelled dialog added no entry to the
  // selector.
  panel.materialCombo->setCurrentIndex(addItem);
  EXPECT_EQ(runConfiguration.detectorMaterialType, Material::UserDefined);
  EXPECT_EQ(runConfiguration.detectorMaterialName, "Salt Water");
  // This searches the raw text, so it relies on compact JSON with no space after the colon.
  EXPECT_TRUE(runConfiguration.customMaterialDefinitionJson.contains("\"density_g_cm3\":1.03"))
    << runConfiguration.customMaterialDefinitionJson.toStdString();
  // The new material must also be in the store, which is searched by name because it may hold
  // other definitions.
  bool stored = false;
  for (const CustomMaterialDefinition& definition : CustomMaterialStore::instance().definitions())
    stored = stored || definition.name == "Salt Water";
  EXPECT_TRUE(stored);
}

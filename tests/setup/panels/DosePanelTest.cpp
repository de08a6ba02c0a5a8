/*
 * Drives DoseCtrlsWidget, which edits the dose grid's voxel counts, voxel sizes, origin and the
 * lock that ties the origin to the detector. Each test builds a panel, types into its vector
 * fields or clicks the lock, and compares the run configuration, the field text, the tooltips or
 * the origin signal. The expected numbers rest on starting values of 1 for the counts, 2 for the
 * voxel sizes, 0 for the origin and a closed lock.
 */
#include "DoseCtrlsWidget.h"
#include "FieldGuard.h"
#include "PanelTestSupport.h"
#include "TavoGridControl.h"
#include "TavoVector3Control.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

using DosePanelTest = PanelTest;

// Fills x, y and z in that order, so a later axis is judged with the earlier ones already in
// force. The list must hold at least three texts.
void typeVector(QWidget* control, const QStringList& texts)
{
  for (int axis = 0; axis < 3; ++axis)
    typeInto(vectorField(control, axis), texts.at(axis));
}

} // namespace

TEST_F(DosePanelTest, ConstructionShowsTheConfigurationAndStoresNothing)
{
  runConfiguration.gridSize = G4ThreeVector(4, 5, 6);
  runConfiguration.voxelSize = G4ThreeVector(0.5, 1.25, 3);
  runConfiguration.gridOrigin = G4ThreeVector(-10, 0, 5.123456789);
  runConfiguration.lockGridOriginToDetectorPosition = false;
  DoseCtrlsWidget panel(nullptr);
  EXPECT_EQ(panel.titleLabel->text(), "Dose");
  EXPECT_EQ(vectorField(panel.gridSizeControl, 2)->text(), "6");
  EXPECT_EQ(vectorField(panel.voxelSizeControl, 1)->text(), "1.25");
  EXPECT_EQ(vectorField(panel.gridOriginControl, 2)->text(), "5.12346");
  // The field shows 5.12346 while the configuration keeps all its digits: filling the fields must
  // not write the rounded text back.
  EXPECT_DOUBLE_EQ(runConfiguration.gridOrigin.z(), 5.123456789);
  EXPECT_FALSE(panel.originLockButton->isChecked());
}

TEST_F(DosePanelTest, GridAndVoxelSizesKeepTheirBounds)
{
  DoseCtrlsWidget panel(nullptr);
  // The member pointer lets one table check either vector of the configuration. All cases share
  // one panel, so each starts from what the one before it left behind, and their order matters.
  struct Case
  {
    const char* what;
    QWidget* control;
    QStringList typed;
    G4ThreeVector RunConfiguration::*field;
    G4ThreeVector expected;
  };
  const Case cases[] = {
    // The 0 is put back to the count in force as the next field is typed.
    {"grid 0 refused, 4 4 stored", panel.gridSizeControl, {"0", "4", "4"}, &RunConfiguration::gridSize, {1, 4, 4}},
    {"grid 3 4 4 stored", panel.gridSizeControl, {"3", "4", "4"}, &RunConfiguration::gridSize, {3, 4, 4}},
    {"grid 1 1 1 stored", panel.gridSizeControl, {"1", "1", "1"}, &RunConfiguration::gridSize, {1, 1, 1}},
    {"voxel 2 0 2 refused", panel.voxelSizeControl, {"2", "0", "2"}, &RunConfiguration::voxelSize, {2, 2, 2}},
    {"voxel 0.1 stored", panel.voxelSizeControl, {"0.1", "0.1", "0.1"}, &RunConfiguration::voxelSize, {0.1, 0.1, 0.1}},
  };
  for (const Case& c : cases) {
    typeVector(c.control, c.typed);
    EXPECT_EQ(runConfiguration.*(c.field), c.expected) << c.what;
  }
  // A minus sign cannot be typed into a size, and the edit it spoils is not
  // stored as the 3 that follows it.
  typeInto(vectorField(panel.voxelSizeControl, 0), "-3");
  EXPECT_EQ(runConfiguration.voxelSize, G4ThreeVector(0.1, 0.1, 0.1));

  // Every count may reach 500, the grid as a whole only 1e8 voxels: the count
  // that would pass it is refused, with the limit.
  typeVector(panel.gridSizeControl, {"500", "500", "500"});
  // With 500 and 500 in force, z passes through 5 and 50, but 500 would make 1.25e8 voxels. The
  // count returns to the 1 it had before the edit, not to 50.
  EXPECT_EQ(runConfiguration.gridSize, G4ThreeVector(500, 500, 1));
  QLineEdit* gridZ = vectorField(panel.gridSizeControl, 2);
  leave(gridZ);
  EXPECT_EQ(gridZ->text(), "1");
  EXPECT_TRUE(gridZ->toolTip().contains("at most 1e8 voxels in all")) << gridZ->toolTip().toStdString();
  typeInto(gridZ, "400");
  // 500 * 500 * 400 is exactly 1e8, so the limit itself is still accepted.
  EXPECT_EQ(runConfiguration.gridSize, G4ThreeVector(500, 500, 400));
}

TEST_F(DosePanelTest, LeavingAnUnfinishedFieldRestoresTheValueInForceAndSaysWhy)
{
  DoseCtrlsWidget panel(nullptr);
  QLineEdit* voxelY = vectorField(panel.voxelSizeControl, 1);
  typeInto(voxelY, "0");
  EXPECT_EQ(runConfiguration.voxelSize, G4ThreeVector(2, 2, 2));
  leave(voxelY);
  EXPECT_EQ(voxelY->text(), "2");
  EXPECT_TRUE(voxelY->toolTip().contains("\"0\" was not accepted")) << voxelY->toolTip().toStdString();
  typeInto(voxelY, "3");
  EXPECT_EQ(runConfiguration.voxelSize, G4ThreeVector(2, 3, 2));
  // An accepted value also clears the explanation left by the refusal before it.
  EXPECT_TRUE(voxelY->toolTip().isEmpty());

  QLineEdit* originX = vectorField(panel.gridOriginControl, 0);
  typeInto(originX, "-");
  EXPECT_EQ(runConfiguration.gridOrigin, G4ThreeVector(0, 0, 0));
  // Return restores an unfinished field just as leaving it does.
  QTest::keyClick(originX, Qt::Key_Return);
  EXPECT_EQ(originX->text(), "0");
  typeInto(originX, "");
  leave(originX);
  EXPECT_EQ(originX->text(), "0");
  EXPECT_TRUE(originX->toolTip().startsWith("Dose › Grid Origin › X: An empty field")) << originX->toolTip().toStdString();
}

TEST_F(DosePanelTest, OriginIsStoredAndAnnouncedAndTheLockSwitches)
{
  DoseCtrlsWidget panel(nullptr);
  panel.show();
  QSignalSpy spy(&panel, &DoseCtrlsWidget::gridOriginUpdated);
  typeVector(panel.gridOriginControl, {"-10", "0", "5"});
  EXPECT_EQ(runConfiguration.gridOrigin, G4ThreeVector(-10, 0, 5));
  // A lower bound only, since "-10" passes through the valid "-1" and may be announced more than
  // once.
  EXPECT_GE(spy.count(), 1);

  spy.clear();
  // The first click opens the lock and announces nothing; the second closes it and announces the
  // origin once.
  QTest::mouseClick(panel.originLockButton, Qt::LeftButton);
  EXPECT_FALSE(runConfiguration.lockGridOriginToDetectorPosition);
  EXPECT_EQ(spy.count(), 0);
  QTest::mouseClick(panel.originLockButton, Qt::LeftButton);
  EXPECT_TRUE(runConfiguration.lockGridOriginToDetectorPosition);
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(DosePanelTest, LoadingShowsTheConfigurationWithoutTouchingTheLock)
{
  DoseCtrlsWidget panel(nullptr);
  QSignalSpy spy(&panel, &DoseCtrlsWidget::gridOriginUpdated);
  runConfiguration.gridSize = G4ThreeVector(10, 20, 30);
  runConfiguration.voxelSize = G4ThreeVector(1, 1, 1);
  runConfiguration.lockGridOriginToDetectorPosition = false;
  panel.loadFromConfig();
  EXPECT_EQ(vectorField(panel.gridSizeControl, 1)->text(), "20");
  EXPECT_EQ(vectorField(panel.voxelSizeControl, 0)->text(), "1");
  EXPECT_FALSE(panel.originLockButton->isChecked());
  EXPECT_FALSE(runConfiguration.lockGridOriginToDetectorPosition);
  // Loading must stay silent, or showing a configuration would look like an edit of the origin.
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(DosePanelTest, GermanDesktopStillReadsAPoint)
{
  // Set before the panel is built, and destroyed after it, so the panel spends its whole life
  // under the German locale.
  GermanLocale german;
  DoseCtrlsWidget panel(nullptr);
  QLineEdit* voxelX = vectorField(panel.voxelSizeControl, 0);
  // The comma is refused as it is typed, and with it the edit: never 15.
  typeInto(voxelX, "1,5");
  EXPECT_EQ(runConfiguration.voxelSize.x(), 2.0);
  leave(voxelX);
  EXPECT_EQ(voxelX->text(), "2");
  EXPECT_TRUE(voxelX->toolTip().contains("\"1,\" was not accepted")) << voxelX->toolTip().toStdString();
  typeInto(voxelX, "1.5");
  EXPECT_EQ(runConfiguration.voxelSize.x(), 1.5);
}

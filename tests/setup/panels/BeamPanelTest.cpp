/*
 * These tests drive the beam panel as a user would, by choosing a shape and typing into fields,
 * and compare the widgets with the shared runConfiguration. Input travels from a field to
 * runConfiguration as it is typed, and leaving the field puts the stored value back on show. The
 * last test goes the other way, setting runConfiguration first and calling loadFromConfig(). A spy
 * on emitterUpdated tells edits that are announced, such as a direction, from those that are not.
 */
#include "BeamCtrlsWidget.h"
#include "FieldGuard.h"
#include "PanelTestSupport.h"
#include "TavoVector3Control.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

namespace {

using BeamPanelTest = PanelTest;

} // namespace

TEST_F(BeamPanelTest, ShapeChoiceShowsOnlyItsRowsAndEmitsNothing)
{
  BeamCtrlsWidget panel(nullptr);
  // A child of a window that is not shown reports isVisible() as false, so without this the hidden
  // checks would pass for the wrong reason and the visible ones would fail.
  panel.show();
  QSignalSpy spy(&panel, &BeamCtrlsWidget::emitterUpdated);
  EXPECT_EQ(panel.titleLabel->text(), "Beam");
  EXPECT_EQ(panel.coneAngleLabel->text(), "Cone Angle (°):");
  EXPECT_FALSE(panel.boxSizeControl->isVisible());
  EXPECT_FALSE(panel.coneRadiusEdit->isVisible());

  panel.shapeCombo->setCurrentText("Box");
  EXPECT_EQ(runConfiguration.beamShapeType, Beam::Box);
  EXPECT_TRUE(panel.boxSizeControl->isVisible());
  EXPECT_FALSE(panel.coneAngleEdit->isVisible());

  panel.shapeCombo->setCurrentText("Cone");
  EXPECT_EQ(runConfiguration.beamShapeType, Beam::Cone);
  EXPECT_FALSE(panel.boxSizeLabel->isVisible());
  EXPECT_TRUE(panel.coneRadiusLabel->isVisible());
  EXPECT_TRUE(panel.coneAngleEdit->isVisible());

  panel.shapeCombo->setCurrentText("Point");
  EXPECT_FALSE(panel.coneRadiusEdit->isVisible());
  EXPECT_FALSE(panel.boxSizeControl->isVisible());

  // Both fields are hidden under Point here. The spy has listened since before the first shape
  // change, so the zero below covers the three choices as well as these edits.
  typeInto(panel.coneRadiusEdit, "7");
  typeInto(vectorField(panel.boxSizeControl, 0), "3");
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(BeamPanelTest, ConeAndBoxValuesKeepTheirBounds)
{
  BeamCtrlsWidget panel(nullptr);
  // Every accepted keystroke is stored; text that is refused is not, and
  // leaving the field shows the value in force again.
  struct Case
  {
    const char* what;
    QLineEdit* edit;
    QString typed;
    // A pointer to member lets one loop check radius and angle alike.
    double RunConfiguration::*field;
    double stored;
  };
  // The order matters, because the cases share one panel and each starts from the value the last
  // one left: the radius goes 50, 0.5, 0.5, 1e6 and the angle 2, 89.9, 89.9, 89.9. Typing 95
  // passes through 9, which is in range, yet 2 must remain.
  const Case cases[] = {
    {"radius 0 refused", panel.coneRadiusEdit, "0", &RunConfiguration::beamConeRadius, 50},
    {"radius 0.5 stored", panel.coneRadiusEdit, "0.5", &RunConfiguration::beamConeRadius, 0.5},
    // A longer text that is refused leaves the value in force, not the
    // prefix that was accepted on the way (200000).
    {"radius above 1e6 refused", panel.coneRadiusEdit, "2000000", &RunConfiguration::beamConeRadius, 0.5},
    {"radius 1e6 stored", panel.coneRadiusEdit, "1000000", &RunConfiguration::beamConeRadius, 1e6},
    {"angle 95 refused", panel.coneAngleEdit, "95", &RunConfiguration::beamConeAngle, 2},
    {"angle 89.9 stored", panel.coneAngleEdit, "89.9", &RunConfiguration::beamConeAngle, 89.9},
    {"angle partial refused", panel.coneAngleEdit, "1e", &RunConfiguration::beamConeAngle, 89.9},
    {"angle empty refused", panel.coneAngleEdit, "", &RunConfiguration::beamConeAngle, 89.9},
  };
  for (const Case& c : cases) {
    typeInto(c.edit, c.typed);
    EXPECT_DOUBLE_EQ(runConfiguration.*(c.field), c.stored) << c.what;
    leave(c.edit);
    // Comparing numbers rather than text leaves the panel free in how it writes a value such as
    // 1e6.
    EXPECT_DOUBLE_EQ(c.edit->text().toDouble(), c.stored) << c.what;
    EXPECT_DOUBLE_EQ(runConfiguration.*(c.field), c.stored) << c.what;
  }
  typeInto(panel.coneAngleEdit, "95");
  leave(panel.coneAngleEdit);
  EXPECT_TRUE(panel.coneAngleEdit->toolTip().contains("\"95\" was not accepted: enter a number from 0.1 to 89.9"))
    << panel.coneAngleEdit->toolTip().toStdString();

  // A zero in one component refuses the whole vector, so all three stay 20; the 5 typed next
  // changes y alone.
  typeInto(vectorField(panel.boxSizeControl, 1), "0");
  EXPECT_EQ(runConfiguration.beamBoxSize, G4ThreeVector(20, 20, 20));
  typeInto(vectorField(panel.boxSizeControl, 1), "5");
  EXPECT_EQ(runConfiguration.beamBoxSize, G4ThreeVector(20, 5, 20));
}

TEST_F(BeamPanelTest, DirectionTakesAxisVectorsOnlyAndIsAnnounced)
{
  BeamCtrlsWidget panel(nullptr);
  QSignalSpy spy(&panel, &BeamCtrlsWidget::emitterUpdated);
  QLineEdit* x = vectorField(panel.directionControl, 0);
  // A lone minus sign is not yet a number, so nothing is stored or emitted. The 1 is then added to
  // it by plain key clicks, making -1.
  typeInto(x, "-");
  EXPECT_EQ(runConfiguration.beamDirection, G4ThreeVector(0, 0, 1));
  EXPECT_EQ(spy.count(), 0);
  QTest::keyClicks(x, "1");
  EXPECT_EQ(runConfiguration.beamDirection, G4ThreeVector(-1, 0, 0));
  EXPECT_GE(spy.count(), 1);
  // The z of 1 had to give way: (-1, 0, 1) lies along no axis, so accepting x clears the other
  // components, in the field too.
  EXPECT_EQ(vectorField(panel.directionControl, 2)->text(), "0");
}

TEST_F(BeamPanelTest, ObliqueLoadedDirectionIsShownAndKept)
{
  BeamCtrlsWidget panel(nullptr);
  // This has unit length (0.36 + 0.64 = 1) but lies along no axis. It is set directly because
  // typing takes axis vectors only.
  runConfiguration.beamDirection = G4ThreeVector(0.6, 0, 0.8);
  runConfiguration.beamShapeType = Beam::Cone;
  runConfiguration.beamConeAngle = 12.3456789;
  panel.loadFromConfig();
  EXPECT_EQ(vectorField(panel.directionControl, 0)->text(), "0.6");
  EXPECT_EQ(runConfiguration.beamDirection, G4ThreeVector(0.6, 0, 0.8));
  // Passing through the field without typing is no refusal.
  leave(vectorField(panel.directionControl, 0));
  EXPECT_EQ(vectorField(panel.directionControl, 0)->text(), "0.6");
  EXPECT_TRUE(vectorField(panel.directionControl, 0)->toolTip().isEmpty())
    << vectorField(panel.directionControl, 0)->toolTip().toStdString();
  EXPECT_EQ(runConfiguration.beamDirection, G4ThreeVector(0.6, 0, 0.8));
  EXPECT_EQ(panel.shapeCombo->currentText(), "Cone");
  // The field shows six significant digits of 12.3456789.
  EXPECT_EQ(panel.coneAngleEdit->text(), "12.3457");
}

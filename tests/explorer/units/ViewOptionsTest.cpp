/*
 * Tests the explorer's small option widgets and text builders one at a time: two combo-box
 * selectors, the title popup, the scene summary text and the export panel. Each test feeds in
 * simulated input or plain setter calls, then reads back the signals, labels and values. The popup
 * tests share a host that shows a page with the popup over it and records applied titles. The
 * summary test edits the global runConfiguration, so it copies it first and puts it back at the
 * end.
 */
#include "AxisModeSelector.h"
#include "ConfigurationNames.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "SceneSummary.h"
#include "Screenshots.h"
#include "SnapshotExportWidget.h"
#include "TitleEditorPopup.h"
#include "TrajectoryDrawModeSelector.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Picks an item of a combo box the way a person does: open it, press on the row.
void chooseItem(QComboBox* combo, const QString& text)
{
  combo->showPopup();
  const int row = combo->findText(text);
  // findText gives -1 when no row matches. A fatal check leaves just this helper, so the calling
  // test carries on with its own checks.
  ASSERT_GE(row, 0);
  combo->setCurrentIndex(row);
  combo->hidePopup();
}

TEST(ViewOptionsTest, SelectorsAnnounceOnlyRealChanges)
{
  TrajectoryDrawModeSelector trajectory;
  QList<int> drawModes;
  QObject::connect(&trajectory, &TrajectoryDrawModeSelector::drawModeSelected,
                   [&drawModes](TrajectoryDrawModeSelector::DrawMode mode) { drawModes << mode; });
  EXPECT_EQ(trajectory.comboBox->currentText(), "By Charge");
  EXPECT_EQ(trajectory.comboBox->count(), 4);
  EXPECT_EQ(trajectory.comboBox->minimumWidth(), 160);
  chooseItem(trajectory.comboBox, "By Initial Energy");
  // The second choice of the same row must add nothing, so the list below holds one entry, not
  // two.
  chooseItem(trajectory.comboBox, "By Initial Energy");
  EXPECT_EQ(drawModes, QList<int>{TrajectoryDrawModeSelector::ByInitialEnergy});

  AxisModeSelector axis;
  QList<int> axisModes;
  QObject::connect(&axis, &AxisModeSelector::axisModeSelected,
                   [&axisModes](AxisModeSelector::AxisMode mode) { axisModes << mode; });
  EXPECT_EQ(axis.comboBox->currentText(), "In Corner");
  EXPECT_EQ(axis.comboBox->minimumWidth(), 100);
  chooseItem(axis.comboBox, "Hidden");
  EXPECT_EQ(axisModes, QList<int>{AxisModeSelector::Hidden});
  EXPECT_EQ(axis.comboBox->itemData(1, Qt::UserRole).toInt(), 1);
}

// Shows a page and a popup parented to it. The QPointer turns null once the popup is deleted,
// which is how the tests tell that it has gone; `applied` gathers each announced title.
struct PopupHost
{
  QWidget page;
  QPointer<TitleEditorPopup> popup;
  QStringList applied;

  PopupHost(const QString& placeholder, const QString& text)
  {
    page.resize(600, 400);
    page.show();
    // EXPECT rather than ASSERT, because gtest's fatal macros can't be used in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    popup = new TitleEditorPopup(placeholder, text, &page);
    QObject::connect(popup, &TitleEditorPopup::titleApplied, [this](const QString& t) { applied << t; });
    popup->move(page.mapToGlobal(QPoint(100, 100)));
    popup->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
  }
};

TEST(ViewOptionsTest, TitlePopupAppliesTrimmedTextAndCloses)
{
  PopupHost host(QStringLiteral("Event 3: automatic"), QStringLiteral("old"));
  EXPECT_EQ(host.popup->lineEdit->placeholderText(), "Event 3: automatic");
  EXPECT_EQ(host.popup->lineEdit->selectedText(), "old");
  saveScreenshot(host.popup, QStringLiteral("title_editor_popup.png"));
  host.popup->lineEdit->setFocus();
  // Selects the old text so that the typed text replaces it instead of being added to it. The
  // blanks on both sides must be missing from the applied title.
  QTest::keyClick(host.popup->lineEdit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(host.popup->lineEdit, QStringLiteral("   Water phantom   "));
  QTest::keyClick(host.popup->lineEdit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(host.applied, QStringList{"Water phantom"});
  // qWait also delivers deferred deletes, which a plain processEvents may leave queued, so the
  // popup is looked for after it.
  QTest::qWait(10);
  EXPECT_TRUE(host.popup.isNull());
}

TEST(ViewOptionsTest, TitlePopupEmptiedAndAppliedAsksForTheAutomaticTitle)
{
  PopupHost host(QStringLiteral("auto"), QStringLiteral("custom"));
  host.popup->lineEdit->clear();
  QTest::mouseClick(host.popup->applyButton, Qt::LeftButton);
  // One empty title, not an empty list: an empty list would mean that nothing was announced.
  EXPECT_EQ(host.applied, QStringList{QString()});
  QTest::qWait(50);
  EXPECT_TRUE(host.popup.isNull());
}

TEST(ViewOptionsTest, TitlePopupClosesSilentlyOnAPressOutsideButNotOnItsMargin)
{
  PopupHost host(QStringLiteral("auto"), QStringLiteral("custom"));
  QTest::mouseClick(host.popup, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  QApplication::processEvents();
  ASSERT_FALSE(host.popup.isNull());
  EXPECT_TRUE(host.popup->isVisible());
  // The popup's left edge is at x = 100 of the page, so a press at x = 10 lands outside it.
  QTest::mouseClick(&host.page, Qt::LeftButton, Qt::NoModifier, QPoint(10, 390));
  QTest::qWait(10);
  EXPECT_TRUE(host.popup.isNull() || !host.popup->isVisible());
  EXPECT_TRUE(host.applied.isEmpty());
}

TEST(ViewOptionsTest, SceneSummaryListsWhatTheBeamShapeAndGridAsk)
{
  // The checks below are all non-fatal, so a failing one still reaches the restore at the end.
  RunConfiguration saved = runConfiguration;
  runConfiguration.detectorShape = ZTRShape::Box;
  runConfiguration.detectorSize = G4ThreeVector(20, 30, 5);
  runConfiguration.detectorMaterialType = Material::Water;
  runConfiguration.beamShapeType = Beam::Point;
  runConfiguration.gridSize = G4ThreeVector(1, 1, 1);
  const DetectorFacts facts = measureDetector();
  // The extent is the full edge length in mm, not Geant4's half-length.
  EXPECT_NEAR(facts.extent.x(), 20.0, 1e-9);
  EXPECT_NEAR(facts.extent.y(), 30.0, 1e-9);
  EXPECT_NEAR(facts.density, 1.0, 1e-3);

  QString text = sceneSummaryText(runConfiguration, facts);
  EXPECT_TRUE(text.startsWith("Simulation Domain\n •  World Volume: 0.3×0.3×0.4 m\n •  Detector Size: 20×30×5 mm"))
    << text.toStdString();
  EXPECT_TRUE(text.contains(" •  Material Density: 1 g/cm³"));
  EXPECT_TRUE(text.contains("\n\nBeam Configuration\n •  Beam Type: Point\n •  Direction: (0, 0, 1)\n"
                            " •  Position: (0, 0, -50 mm)\n\nPhysics & Simulation"));
  EXPECT_FALSE(text.contains("Scoring Voxel Size"));
  EXPECT_TRUE(text.endsWith(QStringLiteral(" •  Num Events: %1").arg(runConfiguration.eventCount)));

  runConfiguration.beamShapeType = Beam::Box;
  // More than one cell along a single axis is enough for the voxel line to appear.
  runConfiguration.gridSize = G4ThreeVector(1, 1, 2);
  text = sceneSummaryText(runConfiguration, facts);
  EXPECT_TRUE(text.contains(" •  Beam Box Size: (20, 20, 20 mm)"));
  // The 2 mm isn't detector size over grid, which would give 20, 30 and 2.5. This test doesn't set
  // the voxel size, so the value is the one runConfiguration already holds, as with the beam box
  // and cone figures.
  EXPECT_TRUE(text.contains(" •  Scoring Voxel Size: (2, 2, 2 mm)"));

  runConfiguration.beamShapeType = Beam::Cone;
  text = sceneSummaryText(runConfiguration, facts);
  EXPECT_TRUE(text.contains(" •  Cone Angle: 2°\n •  Cone Radius: 50 mm"));

  runConfiguration.detectorMaterialType = Material::UserDefined;
  runConfiguration.detectorMaterialName = QStringLiteral("My Gel");
  EXPECT_TRUE(sceneSummaryText(runConfiguration, facts).contains(" •  Detector Material: My Gel"));
  runConfiguration = saved;
}

TEST(ViewOptionsTest, ExportSlidersSnapAndTheDpiRangeFollowsTheFormat)
{
  QDialog dialog;
  auto* widget = new SnapshotExportWidget(&dialog, nullptr, nullptr, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Export");
  EXPECT_EQ(widget->dpiSlider->value(), 100);  // 96 when there is no view, clamped
  EXPECT_EQ(widget->dpiCaption->text(), "DPI (100-600):");

  struct Case
  {
    QSlider* slider;
    QLabel* label;
    int moved, settled;
  };
  // Duration and frame rate settle on multiples of 5, resolution on multiples of 10, whichever is
  // nearest: 7 goes to 5, 8 to 10. A tie goes up, so 145 becomes 150.
  const Case cases[] = {
    {widget->durationSlider, widget->durationValueLabel, 7, 5},
    {widget->durationSlider, widget->durationValueLabel, 8, 10},
    {widget->fpsSlider, widget->fpsValueLabel, 12, 10},
    {widget->fpsSlider, widget->fpsValueLabel, 13, 15},
    {widget->dpiSlider, widget->dpiValueLabel, 144, 140},
    {widget->dpiSlider, widget->dpiValueLabel, 145, 150},
  };
  for (const Case& c : cases) {
    c.slider->setValue(c.moved);
    // Read with no event loop in between, so the snap has to be finished when setValue returns.
    EXPECT_EQ(c.slider->value(), c.settled) << c.moved;
    EXPECT_EQ(c.label->text(), QString::number(c.settled));
  }

  widget->dpiSlider->setValue(600);
  // isHidden, not isVisible: the dialog is never shown, so isVisible would be false for its
  // children whatever the format.
  EXPECT_TRUE(widget->fpsSlider->isHidden());
  widget->formatComboBox->setCurrentText(QStringLiteral("MP4"));
  EXPECT_EQ(widget->dpiSlider->value(), 300);
  EXPECT_EQ(widget->dpiCaption->text(), "DPI (100-300)");
  EXPECT_FALSE(widget->fpsSlider->isHidden());
  widget->formatComboBox->setCurrentText(QStringLiteral("PNG"));
  EXPECT_EQ(widget->dpiSlider->maximum(), 600);
  // Going back to PNG widens the range again but doesn't bring back the earlier 600.
  EXPECT_EQ(widget->dpiSlider->value(), 300);
  EXPECT_EQ(widget->dpiCaption->text(), "DPI (100-600)");
  EXPECT_TRUE(widget->durationSlider->isHidden());

  // An extension already there counts in either case and is kept as typed.
  EXPECT_EQ(SnapshotExportWidget::withExtension("shot.PNG", ".png"), "shot.PNG");
  EXPECT_EQ(SnapshotExportWidget::withExtension("shot", ".png"), "shot.png");
  EXPECT_EQ(SnapshotExportWidget::withExtension("clip", ".mp4"), "clip.mp4");
}

} // namespace

/*
 * Drives the whole run-setup page through its panels in two themes and saves two images per panel
 * and theme: the window, and the panel's content row at its full extent. The configuration is
 * filled before the page is built, because the scene object's editor and title come from it. One
 * page serves the whole run, so each step first brings every panel into the wanted state, then
 * checks the view, then captures.
 */
#include "BeamCtrlsWidget.h"
#include "DetectorCtrlsWidget.h"
#include "DoseCtrlsWidget.h"
#include "EmissionCtrlsWidget.h"
#include "EventCtrlsWidget.h"
#include "PanelTestSupport.h"
#include "RunSetupWidget.h"
#include "Screenshots.h"
#include "ZTRObjectCtrlsWidget.h"
#include "ZTRSceneCtrlsWidget.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>

namespace {

using RunSetupScreenshotsTest = PanelTest;

// The program's window opens at 90 % of the screen's available area.
QSize defaultWindowSize()
{
  // Multiplying before dividing keeps the integer arithmetic exact to a pixel: 1920 gives 1728,
  // while 9 / 10 on its own would be 0.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  return QSize(area.width() * 9 / 10, area.height() * 9 / 10);
}

// Shows one panel open and the others closed, scrolled into view.
void showOnly(RunSetupWidget& setup, CtrlWidget* open)
{
  QList<CtrlWidget*> panels{setup.emitterPanel, setup.beamPanel, setup.detectorPanel, setup.dosePanel,
                            setup.runControlPanel};
  for (ZTRObjectCtrlsWidget* editor : setup.objectPanels())
    panels << editor;
  for (CtrlWidget* panel : panels) {
    // Toggles only a panel whose state differs from the wanted one; a blind toggle would close a
    // panel that is already open.
    if (panel->collapsed != (panel != open))
      panel->toggleCollapsed();
  }
  // The layout has to settle first, or the scroll position would be worked out from the old panel
  // heights.
  QCoreApplication::processEvents();
  setup.outerScrollArea->ensureWidgetVisible(open, 0, 0);
  QTest::qWait(50);
}

} // namespace

TEST_F(RunSetupScreenshotsTest, EveryPanelOpenInALightAndADarkTheme)
{
  runConfiguration.beamShapeType = Beam::Cone;
  runConfiguration.enableMagneticField = true;
  ZTRObjectConfiguration shield;
  shield.name = "Lead shield <front>";
  shield.shape = ZTRShape::Tube;
  shield.size = G4ThreeVector(40, 40, 10);
  shield.shapeBaseHoleWidth = 10;
  shield.position = G4ThreeVector(0, 0, 30);
  runConfiguration.sceneObjects << shield;

  RunSetupWidget setup(nullptr);
  setup.resize(defaultWindowSize());
  setup.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup));

  const struct
  {
    const char* name;
    CtrlWidget* panel;
  } panels[] = {
    {"emitter", setup.emitterPanel},
    {"beam", setup.beamPanel},
    {"detector", setup.detectorPanel},
    {"dose", setup.dosePanel},
    {"run_control", setup.runControlPanel},
    {"scene_object", setup.objectPanels().first()},
  };
  const struct
  {
    const char* name;
    int index;
  } themes[] = {{"light", 0}, {"dark", 2}};
  for (const auto& theme : themes) {
    ThemeManager::instance()->setTheme(theme.index);
    for (const auto& panel : panels) {
      showOnly(setup, panel.panel);
      EXPECT_TRUE(panel.panel->contentScrollArea->isVisible()) << panel.name;
      // The open panel's title and first control are inside the column's view.
      const QRect view = setup.outerScrollArea->viewport()->rect();
      // Mapped into the viewport's coordinates, where the visible rectangle starts at (0, 0). Only
      // the label's top left corner is tested.
      const QPoint title = panel.panel->titleLabel->mapTo(setup.outerScrollArea->viewport(), QPoint(0, 0));
      EXPECT_TRUE(view.contains(title)) << panel.name;
      const QString file = QStringLiteral("run_setup_%1_%2.png").arg(panel.name, theme.name);
      EXPECT_TRUE(saveScreenshot(&setup, file)) << file.toStdString();
      // The whole row of the panel, as it reads when scrolled along.
      const QString row = QStringLiteral("setup_panel_%1_%2.png").arg(panel.name, theme.name);
      EXPECT_TRUE(saveScreenshot(panel.panel->contentWidget, row)) << row.toStdString();
    }
  }
  // The angle brackets must reach the label unchanged, neither escaped nor dropped as markup.
  EXPECT_EQ(setup.objectPanels().first()->titleLabel->text(), "Lead shield <front>");
}

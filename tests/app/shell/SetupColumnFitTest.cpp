#include "BeamCtrlsWidget.h"
#include "DoseCtrlsWidget.h"
#include "EmissionCtrlsWidget.h"
#include "EventCtrlsWidget.h"
#include "MainWidget.h"
#include "RunSetupWidget.h"
#include "Screenshots.h"
#include "ShellTestSupport.h"

#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

// On a 1280 x 800 screen every control of the short setup panels is in view
// without scrolling sideways: a person must not have to find the particle
// type behind a scroll bar.
TEST(SetupColumnFitTest, ShortPanelsFitWithoutScrollingAt1280By800)
{
  QMainWindow* window = shellWindow();
  window->resize(1280, 800);
  QTest::qWait(50);
  auto* setup = window->findChild<RunSetupWidget*>();
  ASSERT_NE(setup, nullptr);
  ASSERT_TRUE(setup->isVisible());

  const struct
  {
    const char* name;
    CtrlWidget* panel;
  } panels[] = {
    {"emitter", setup->emitterPanel},
    {"beam", setup->beamPanel},
    {"dose", setup->dosePanel},
    {"run control", setup->runControlPanel},
  };
  for (const auto& p : panels) {
    SCOPED_TRACE(p.name);
    if (p.panel->collapsed)
      p.panel->toggleCollapsed();
    QTest::qWait(30);
    QScrollArea* area = p.panel->contentScrollArea;
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
      << "row " << p.panel->contentWidget->sizeHint().width() << " px in " << area->viewport()->width() << " px";
    // Every label of the row lies wholly inside the visible part.
    for (QLabel* label : p.panel->contentWidget->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty())
        continue;
      const QRect shown(label->mapTo(area->viewport(), QPoint(0, 0)), label->size());
      EXPECT_TRUE(area->viewport()->rect().contains(shown)) << label->text().toStdString();
    }
  }
  setup->outerScrollArea->ensureWidgetVisible(setup->emitterPanel, 0, 0);
  QTest::qWait(50);
  EXPECT_TRUE(saveScreenshot(window, QStringLiteral("setup-column-1280x800.png")));
  for (const auto& p : panels) {
    if (!p.panel->collapsed)
      p.panel->toggleCollapsed();
  }
}

/*
 * Clicks through a whole simulation run in the shared main window, with real mouse events and a
 * running event loop. The global run configuration feeds the run and the global run records prove
 * it: the 20 events asked for must come back in the first record. The test then returns to the
 * home page and goes on to the simulation page.
 */
#include "ButtonWidget.h"
#include "MainWidget.h"
#include "PrimaryButton.h"
#include "ResultsWidget.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "RunSetupWidget.h"
#include "Screenshots.h"
#include "ShellTestSupport.h"
#include "SimulationWidget.h"
#include "TavoMessageBox.h"

#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

// As a new user: RUN on the home page runs the kernel and, with no settings,
// the results page opens when the run has finished.
TEST(WholeRunTest, RunFromTheHomePageEndsOnTheResultsPage)
{
  MainWidget* main = shellMainWidget();
  runRecords.clear();
  runConfiguration.eventCount = 20;
  PrimaryButton* run = nullptr;
  for (PrimaryButton* button : main->homePage()->runSetupWidget->findChildren<PrimaryButton*>())
    if (button->text().startsWith(QStringLiteral("RUN"))) run = button;
  ASSERT_NE(run, nullptr);

  QStringList boxes;
  // Titles are collected so that a timeout can name the boxes that came up. The handler refers to
  // a local list, so it is removed before the first assertion that could leave the test.
  TavoMessageBox::setExecHandler([&](TavoMessageBox& box) { boxes << box.windowTitle(); });
  QTest::mouseClick(run, Qt::LeftButton);
  const bool arrived =
    waitFor([&] { return main->pageStack()->currentWidget() == main->resultsPage(); }, 120000);
  TavoMessageBox::setExecHandler({});
  ASSERT_TRUE(arrived) << boxes.join(QStringLiteral(", ")).toStdString();
  ASSERT_FALSE(runRecords.isEmpty());
  EXPECT_EQ(runRecords.first().events.size(), 20);
  // The current page changes before the slide has ended, so the screenshot waits for the
  // animation.
  QTest::qWait(MainWidget::slideDurationMs);
  EXPECT_TRUE(saveScreenshot(main->window(), QStringLiteral("main_window_after_run_results.png")));

  emit main->resultsPage()->goBackRequested();
  ASSERT_TRUE(waitFor([&] { return main->pageStack()->currentWidget() == main->homePage(); }));
  QTest::mouseClick(main->homePage()->simulationButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return main->pageStack()->currentWidget() == main->simulationPage(); }));
  QTest::qWait(MainWidget::slideDurationMs);
  EXPECT_TRUE(saveScreenshot(main->window(), QStringLiteral("main_window_after_run_simulation.png")));
}

/*
 * Drives the main widget through its pages, settings, themes, terminal and File menu, by clicks,
 * keys and emitted signals. Page changes are animated, so the tests wait for the stack's current
 * page instead of assuming it, and wait past the slide time where nothing should move. Whether a
 * page opens or shows a notice depends on the global runRecords, which tests set and clear
 * themselves. Message boxes that would block are caught by ShownBoxes.
 */
#include "ButtonWidget.h"
#include "Geant4QtSession.h"
#include "MainMenu.h"
#include "MainWidget.h"
#include "PrimaryButton.h"
#include "ResultsWidget.h"
#include "RunRecord.h"
#include "Screenshots.h"
#include "SettingsFile.h"
#include "ShellTestSupport.h"
#include "SimulationWidget.h"
#include "StartupSteps.h"
#include "TavoMessageBox.h"
#include "TerminalInput.h"
#include "TerminalWidget.h"
#include "ThemeManager.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Messages of the boxes that would have been shown.
struct ShownBoxes
{
  // Each box is recorded as its title followed by its label texts, joined with "|". The handler
  // replaces the modal wait, so the click that raised the box returns at once.
  ShownBoxes()
  {
    TavoMessageBox::setExecHandler([this](TavoMessageBox& box) {
      QStringList texts;
      for (QLabel* label : box.findChildren<QLabel*>()) texts << label->text();
      shown << box.windowTitle() + QLatin1Char('|') + texts.join(QLatin1Char('|'));
    });
  }
  // The handler holds a pointer to this object, so it must be removed before the object goes.
  ~ShownBoxes() { TavoMessageBox::setExecHandler({}); }
  QStringList shown;
};

// A -1 leaves its key untouched instead of removing it, so it means absent only if nothing was
// stored before. The values are written out at the latest when the local QSettings is destroyed,
// before the caller goes on.
void storeNavigation(int sim, int results)
{
  // -1: absent; otherwise the boolean stored.
  QSettings settings(settingsFilePath(), QSettings::IniFormat);
  if (sim >= 0) settings.setValue(autoNavToSimKey, sim == 1);
  if (results >= 0) settings.setValue(autoNavToResultsKey, results == 1);
}
} // namespace

TEST(MainWidgetTest, PagesBeforeAnyRunShowTheirNotice)
{
  MainWidget* main = shellMainWidget();
  // No records is the condition that brings up the notices instead of the pages.
  runRecords.clear();
  ShownBoxes boxes;
  QTest::mouseClick(main->homePage()->simulationButton(), Qt::LeftButton);
  QTest::mouseClick(main->homePage()->resultsButton(), Qt::LeftButton);
  ASSERT_EQ(boxes.shown.size(), 2);
  EXPECT_TRUE(boxes.shown[0].startsWith(QStringLiteral("\U0001F50E No Simulation Found|")));
  EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("This tab shows the Simulation after a run.\n\nTo begin, press")));
  EXPECT_TRUE(boxes.shown[1].startsWith(QStringLiteral("\U0001F50E No Results Found|")));
  // Longer than a slide, so a page change wrongly started by either click would have finished by
  // now.
  QTest::qWait(MainWidget::slideDurationMs + 100);
  EXPECT_EQ(main->pageStack()->currentWidget(), main->homePage());
}

// The table shows the rule: an absent key counts as true, and results wins over simulation. So
// absent/false opens the simulation page, true/true the results, and only false/false stays at
// home.
TEST(MainWidgetTest, NavigationAfterARunForEveryPairOfKeys)
{
  // -1 absent, 0 false, 1 true; the page a finished run opens.
  const struct
  {
    int sim;
    int results;
    const char* page;
  } cases[] = {
    {-1, -1, "results"}, {-1, 1, "results"}, {-1, 0, "simulation"}, {1, -1, "results"}, {1, 1, "results"},
    {1, 0, "simulation"}, {0, -1, "results"}, {0, 1, "results"},    {0, 0, "home"},
  };
  for (const auto& c : cases) {
    MainWidget* main = shellMainWidget();
    const QSize size = main->window()->size();
    storeNavigation(c.sim, c.results);
    emit main->simulationPage()->runFinished();
    auto pageName = [main] {
      QWidget* current = main->pageStack()->currentWidget();
      return current == main->resultsPage() ? "results" : current == main->simulationPage() ? "simulation" : "home";
    };
    // A slide takes half a second; a loaded machine may take longer.
    waitFor([&] { return std::strcmp(pageName(), c.page) == 0; }, 60000);
    // Staying put must hold past the time a slide would take.
    QTest::qWait(std::strcmp(c.page, "home") == 0 ? MainWidget::slideDurationMs + 300 : MainWidget::slideDurationMs / 2);
    const char* page = pageName();
    EXPECT_STREQ(page, c.page) << "sim " << c.sim << " results " << c.results;
    // The repaint nudge leaves the window as it was.
    EXPECT_EQ(main->window()->size(), size);
  }
}

TEST(MainWidgetTest, SlidesChangeThePageAtTheEndAndKeepTheWindowSize)
{
  MainWidget* main = shellMainWidget();
  const QSize size = main->window()->size();
  // One default record is enough to let both pages open.
  runRecords.append(RunRecord());
  // The page changes when the slide ends, never sooner: the moment of the
  // change is taken, so that a slow machine only makes it later.
  QElapsedTimer sinceClick;
  // -1 means no change seen yet; only the first change is timed.
  qint64 changedAfterMs = -1;
  const QMetaObject::Connection changed = QObject::connect(
    main->pageStack(), &QStackedWidget::currentChanged, [&] {
      if (changedAfterMs < 0)
        changedAfterMs = sinceClick.elapsed();
    });
  // Started before the click, so the measured time cannot come out shorter than the slide itself.
  sinceClick.start();
  QTest::mouseClick(main->homePage()->simulationButton(), Qt::LeftButton);
  EXPECT_EQ(main->pageStack()->currentWidget(), main->homePage());
  ASSERT_TRUE(waitFor([&] { return main->pageStack()->currentWidget() == main->simulationPage(); }));
  // The lambda refers to locals of this test and must not be called by the later page changes.
  QObject::disconnect(changed);
  EXPECT_GE(changedAfterMs, MainWidget::slideDurationMs);
  QTest::qWait(150);
  EXPECT_EQ(main->window()->size(), size);

  emit main->simulationPage()->goBackRequested();
  ASSERT_TRUE(waitFor([&] { return main->pageStack()->currentWidget() == main->homePage(); }));

  QTest::mouseClick(main->homePage()->resultsButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return main->pageStack()->currentWidget() == main->resultsPage(); }));
  emit main->resultsPage()->goBackRequested();
  ASSERT_TRUE(waitFor([&] { return main->pageStack()->currentWidget() == main->homePage(); }));

  // Any direction but "left", letter case included, slides to the right:
  // the incoming page comes from the left.
  main->slideTo(main->pageStack(), main->homePage(), main->resultsPage(), QStringLiteral("Left"));
  // The slide has just begun, whatever the machine's speed.
  EXPECT_LT(main->resultsPage()->geometry().x(), 0);
  EXPECT_EQ(main->pageStack()->currentWidget(), main->homePage());
  ASSERT_TRUE(waitFor([&] { return main->pageStack()->currentWidget() == main->resultsPage(); }));
  QTest::qWait(100);
  runRecords.clear();
}

TEST(MainWidgetTest, OneSettingsDialogAtATime)
{
  MainWidget* main = shellMainWidget();
  main->openSettings();
  SettingsDialog* first = main->settingsDialog();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(first->isModal());
  main->openSettings();
  EXPECT_EQ(main->settingsDialog(), first);
  EXPECT_EQ(main->findChildren<SettingsDialog*>().size(), 1);

  first->close();
  QTest::qWait(20);
  // Delivers the pending deletion, after which the main widget must report no dialog and have no
  // such child.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(main->settingsDialog(), nullptr);
  EXPECT_TRUE(main->findChildren<SettingsDialog*>().isEmpty());
  main->openSettings();
  ASSERT_NE(main->settingsDialog(), nullptr);
  main->settingsDialog()->close();
  QTest::qWait(20);
  // Opening and closing wrote nothing.
  EXPECT_EQ(settingsDump(), QString());
}

TEST(MainWidgetTest, ThemeChosenInSettingsRestylesEveryWidgetAndIsKept)
{
  MainWidget* main = shellMainWidget();
  main->openSettings();
  SettingsDialog* dialog = main->settingsDialog();
  ASSERT_NE(dialog, nullptr);

  // Theme 0 is a light one: pick it with the keyboard, as a person would.
  QComboBox* themes = dialog->themeList();
  // The keys go to the list itself. Each Up moves one entry towards index 0, where the loop ends.
  themes->setFocus();
  while (themes->currentIndex() > 0) QTest::keyClick(themes, Qt::Key_Up);
  const ThemeManager* theme = ThemeManager::instance();
  EXPECT_EQ(theme->currentTheme(), 0);
  EXPECT_EQ(main->palette().color(QPalette::Window), theme->primary());
  EXPECT_EQ(main->homePage()->titleLabel()->palette().color(QPalette::WindowText), theme->secondary());
  EXPECT_TRUE(dialog->styleSheet().contains(theme->primary().name()));
  // Kept for the next start.
  EXPECT_EQ(readStartupSettings().theme, 0);
  dialog->close();
  QTest::qWait(MainWidget::slideDurationMs);
  EXPECT_TRUE(saveScreenshot(main->window(), QStringLiteral("main_window_light.png")));

  // This time the theme is set directly, with the dialog closed, and the main widget must follow
  // just the same.
  ThemeManager::instance()->setTheme(2);
  QTest::qWait(MainWidget::slideDurationMs);
  EXPECT_EQ(main->palette().color(QPalette::Window), theme->primary());
  EXPECT_TRUE(saveScreenshot(main->window(), QStringLiteral("main_window_dark.png")));
}

TEST(MainWidgetTest, TheSimulationPagesTerminalReachesTheWholeKernel)
{
  MainWidget* main = shellMainWidget();
  // As start-up does: one session, handed to the page's terminal.
  static char name[] = "SorvApp";
  // Static like the name and the session: the session outlives this test and may go on using the
  // argument array, which ends with a null pointer as in main().
  static char* argv[] = {name, nullptr};
  static Geant4QtSession* session = new Geant4QtSession(1, argv);
  TerminalInput* input = main->simulationPage()->terminalWidget->terminalInput;
  input->setSession(session);

  // The page builds the kernel before its terminal: its commands are offered.
  for (const char* path : {"/run/beamOn", "/vis/open", "/gun/energy", "/control/manual"})
    EXPECT_TRUE(input->commandList().contains(QString::fromLatin1(path))) << path;
  QTest::keyClicks(input, QStringLiteral("/control/echo from the page"));
  QTest::keyClick(input, Qt::Key_Return);
  // The echo may still be waiting for the next batch, and the transcript check would miss it.
  input->flushPendingOutput();
  // Compares whole lines, because the submitted command also contains these words; only the
  // kernel's answer is a line of exactly this text.
  EXPECT_TRUE(input->toPlainText().split(QLatin1Char('\n')).contains(QStringLiteral("from the page")));
  ASSERT_EQ(input->commandHistory().size(), 1);
  EXPECT_TRUE(input->commandHistory().first().succeeded);
}

TEST(MainWidgetTest, FileMenuOpensAboutAndSettings)
{
  MainWidget* main = shellMainWidget();
  QMainWindow window;
  installMainMenu(&window, main);
  QList<QMenu*> menus = window.menuBar()->findChildren<QMenu*>();
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0]->title(), QStringLiteral("File"));
  const QList<QAction*> actions = menus[0]->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("About Sorvik"));
  EXPECT_EQ(actions[1]->text(), QStringLiteral("Settings..."));
  // On macOS, Qt by default guesses from an action's text whether to move it to a standard place
  // in the application menu; an explicit role replaces that guess.
  for (QAction* action : actions) EXPECT_EQ(action->menuRole(), QAction::ApplicationSpecificRole);

  actions[1]->trigger();
  ASSERT_NE(main->settingsDialog(), nullptr);
  EXPECT_TRUE(main->settingsDialog()->isVisible());
  main->settingsDialog()->close();
  actions[0]->trigger();
  ASSERT_NE(main->aboutBox(), nullptr);
  EXPECT_TRUE(main->aboutBox()->isVisible());
  main->aboutBox()->close();
  QTest::qWait(20);
}

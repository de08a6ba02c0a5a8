/*
 * Drives the explorer page after a real run of 200 photon events and checks what it then shows:
 * hit cloud, tracks, titles, cards, axes and scene summary. The suite's setup makes the run once,
 * and the fixture's references lead each test to the same page, view and hit manager. State
 * therefore carries over from test to test, which is why tests go back to Show All or restore
 * runConfiguration when they finish. Two tests start further runs, and the one that fails on
 * purpose stands at the end.
 */
#include "ColorLegend.h"
#include "ConfigurationNames.h"
#include "ExplorerPage.h"
#include "ExportSelectedDataDialog.h"
#include "HitDetailsCard.h"
#include "HitManager.h"
#include "HitsInteractorStyle.h"
#include "HitsListCard.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "Screenshots.h"
#include "SettingsFile.h"
#include "SimulationVTKWidget.h"
#include "SimulationWidget.h"
#include "TavoCheckBox.h"
#include "TavoMessageBox.h"
#include "ThemeManager.h"
#include "TrajectoryDrawModeSelector.h"

#include "G4Scene.hh"
#include "G4SolidStore.hh"
#include "G4VModel.hh"
#include "G4VisManager.hh"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <vtkActor.h>
#include <vtkAxesActor.h>
#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Handles events until the condition holds or the time is up. The condition is tested once more on
// return, so it runs at least twice and must bear being repeated.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 20000)
{
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < milliseconds)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// One run of 6 MeV photons into water, shared by the tests of this file.
class SimulationPageTest : public ::testing::Test
{
protected:
  // gtest calls this once, before the first test of the fixture. runFromPage builds the page on
  // first use, and the page with its results then outlives the fixture objects.
  static void SetUpTestSuite()
  {
    configureWaterPhotons();
    ASSERT_TRUE(runFromPage(eventCount));
  }

  // gtest makes a new fixture object for each test, so these references are bound afresh each
  // time, to the one shared page.
  SimulationWidget& page = explorerPage();
  SimulationVTKWidget& view = explorerView();
  HitManager& manager = *explorerView().hitManager;
  static constexpr int eventCount = 200;
};

TEST_F(SimulationPageTest, ARunShowsTheHitCloudTracksAndEventRange)
{
  // Events without hits have an entry too, so an event's ID serves as its index in this list.
  ASSERT_EQ(manager.events.size(), static_cast<std::size_t>(eventCount));
  ASSERT_NE(view.hitActor(), nullptr);
  ASSERT_NE(view.trajectoryActor(), nullptr);
  ASSERT_NE(view.viewerRenderer(), nullptr);
  EXPECT_TRUE(view.viewerRenderer()->HasViewProp(view.hitActor()));
  EXPECT_TRUE(view.viewerRenderer()->HasViewProp(view.trajectoryActor()));
  long long hits = 0;
  for (const EventData& event : manager.events)
    hits += event.hits.size();
  ASSERT_GT(hits, 0);
  // The cloud holds one point per hit, which lets picking turn a point number back into a hit.
  EXPECT_EQ(vtkPolyData::SafeDownCast(view.hitActor()->GetMapper()->GetInput())->GetNumberOfPoints(), hits);

  EXPECT_EQ(page.firstEventId, 0);
  EXPECT_EQ(page.lastEventId, eventCount - 1);
  EXPECT_EQ(page.eventSpinBox->maximum(), eventCount - 1);
  EXPECT_EQ(page.eventFocusLabel->text(), "Showing All Events (IDs 0-199):");
  // The hit total is grouped by the system locale, such as 1,234 in English, so the expected text
  // has to be built with the same locale.
  EXPECT_EQ(view.autoTitle, QStringLiteral("All Events: 200 %1 Events - %2 Hits")
                              .arg(QString::fromStdString(particleDisplayName(Particle::Gamma)),
                                   QLocale::system().toString(hits)));
  EXPECT_TRUE(page.sceneInfoLabel->text().contains(" •  Detector Size: 20×20×40 mm"));
  EXPECT_TRUE(page.sceneInfoLabel->text().contains(" •  Scoring Voxel Size: (5, 5, 5 mm)"));
  // The legend's range is the run's deposit range in the configured unit.
  EXPECT_EQ(view.colorLegend->maxLabel->text(), QString::number(runRecords[0].maxEdep, 'g', 3));
}

// "Export All" writes each hit in the colour the view draws it in: the
// legend's colour map over the run's deposit range.
TEST_F(SimulationPageTest, ExportAllCarriesTheColoursShown)
{
  page.showAllButton->click();
  ASSERT_FALSE(page.exportAllButton->isHidden());
  std::vector<EventHit> exported;
  // The export click opens a modal dialog and doesn't return until it closes. The timer keeps
  // firing inside the dialog's own event loop, reads the hits and dismisses it; without that the
  // test would hang at the click.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<ExportSelectedDataDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr)
      return;
    // Stopped before the dialog is rejected, so the handler can't run a second time while it
    // closes.
    poll.stop();
    exported = dialog->hits();
    dialog->reject();
  });
  poll.start(10);
  QTest::mouseClick(page.exportAllButton, Qt::LeftButton);

  // Flattened by event and then by hit, the order in which the exported list is expected. The
  // pointers lead into manager.events and hold as long as that isn't changed.
  std::vector<const EventHit*> shown;
  for (const EventData& event : manager.events)
    for (const EventHit& hit : event.hits)
      shown.push_back(&hit);
  ASSERT_EQ(exported.size(), shown.size());
  ASSERT_FALSE(exported.empty());
  std::set<QRgb> colours;
  const EventHit* largest = &exported.front();
  for (std::size_t i = 0; i < exported.size(); ++i) {
    ASSERT_EQ(exported[i].color, shown[i]->color) << "hit " << i;
    colours.insert(exported[i].color.rgba());
    if (exported[i].energyDeposited > largest->energyDeposited)
      largest = &exported[i];
  }
  // Several distinct colours are asked for, as a cloud in one uniform colour would pass the
  // comparison above.
  EXPECT_GT(colours.size(), 5u);
  // The largest deposit is the top of the run's range, so its colour is the map's value at 1.0.
  EXPECT_EQ(largest->color,
            ThemeManager::instance()->doseColorLookup(static_cast<DoseColor::Type>(selectedDoseColor), 1.0));
}

TEST_F(SimulationPageTest, ScreenshotsInEachTrajectoryColourMode)
{
  // These clicks toggle, so the checks below expect both boxes to have been off before.
  QTest::mouseClick(page.showTitleCheckBox, Qt::LeftButton);
  QTest::mouseClick(page.showLegendCheckBox, Qt::LeftButton);
  EXPECT_TRUE(page.editTitleButton->isVisible());
  EXPECT_TRUE(view.titleLabel->isVisible());
  EXPECT_TRUE(view.colorLegend->isVisible());
  const char* names[] = {"charge", "particle_type", "initial_energy", "track_hierarchy"};
  QComboBox* combo = page.trajectoryDrawModeSelector->comboBox;
  // Counting down leaves the combo box on mode 0 for the tests that follow. The row number and the
  // manager's drawMode are the same number.
  for (int mode = 3; mode >= 0; --mode) {
    combo->setCurrentIndex(mode);
    EXPECT_EQ(manager.drawMode, mode);
    QApplication::processEvents();
    saveScreenshot(&page, QStringLiteral("page_after_run_%1.png").arg(QLatin1String(names[mode])));
  }
}

TEST_F(SimulationPageTest, ViewButtonsLookAlongTheirAxisWithTheRightViewUp)
{
  struct Case
  {
    const char* button;
    G4ThreeVector direction, up;
  };
  // The direction is the way the camera looks, not the side it stands on. Along Y the up vector
  // can't be Y itself, since it would be parallel to the view, so Z takes its place, with its sign
  // following the button.
  const Case cases[] = {
    {"+X", {1, 0, 0}, {0, 1, 0}},  {"-X", {-1, 0, 0}, {0, 1, 0}}, {"+Y", {0, 1, 0}, {0, 0, 1}},
    {"-Y", {0, -1, 0}, {0, 0, -1}}, {"+Z", {0, 0, 1}, {0, 1, 0}},  {"-Z", {0, 0, -1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    QPushButton* button = nullptr;
    for (QPushButton* candidate : view.viewButtons())
      if (candidate->text() == QLatin1String(c.button))
        button = candidate;
    // Stays null when no button carries the text, which ends the test before the click.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    vtkCamera* camera = view.viewerRenderer()->GetActiveCamera();
    double projection[3];
    double up[3];
    camera->GetDirectionOfProjection(projection);
    camera->GetViewUp(up);
    EXPECT_NEAR(projection[0], c.direction.x(), 1e-6) << c.button;
    EXPECT_NEAR(projection[1], c.direction.y(), 1e-6) << c.button;
    EXPECT_NEAR(projection[2], c.direction.z(), 1e-6) << c.button;
    EXPECT_NEAR(up[0], c.up.x(), 1e-6) << c.button;
    EXPECT_NEAR(up[1], c.up.y(), 1e-6) << c.button;
    EXPECT_NEAR(up[2], c.up.z(), 1e-6) << c.button;
    // Compared exactly, unlike the camera's vectors above, which come out of floating-point
    // arithmetic.
    EXPECT_EQ(view.viewDirection(), c.direction);
  }
}

TEST_F(SimulationPageTest, OverlayTitlesFollowTheShownHits)
{
  page.eventSpinBox->setValue(3);
  const EventData& third = manager.events[3];
  EXPECT_EQ(manager.displayMode, SingleEvent);
  EXPECT_EQ(page.eventFocusLabel->text(), "Event ID Focus (3/199):");
  EXPECT_TRUE(page.exportAllButton->isHidden());
  ASSERT_FALSE(page.hitsListCard.isNull());
  EXPECT_EQ(page.hitsListCard->eventIndex, 3);
  // The title uses the singular for exactly one hit; zero hits take the plural.
  const QString hitWord = third.hits.size() == 1 ? "Hit" : "Hits";
  EXPECT_EQ(view.autoTitle, QStringLiteral("Event 3: 6 MeV %1 in %2 Detector - %3 %4 (%5)")
                              .arg(QString::fromStdString(particleDisplayName(Particle::Gamma)))
                              .arg(QString::fromStdString(materialDisplayName(Material::Water)))
                              .arg(third.hits.size())
                              .arg(hitWord)
                              .arg(QString::fromStdString(physicsListName(runConfiguration.physicsListType))));
  EXPECT_EQ(view.titleLabel->text(), view.autoTitle);

  // A custom title outlives focus changes; emptied, the automatic text returns.
  view.setTitle(QStringLiteral("Water phantom"));
  page.eventSpinBox->setValue(4);
  EXPECT_EQ(view.titleLabel->text(), "Water phantom");
  // An empty title drops the custom one. The automatic text had kept following the focus
  // meanwhile, so it already names event 4.
  view.setTitle(QString());
  EXPECT_EQ(view.titleLabel->text(), view.autoTitle);
  EXPECT_TRUE(view.autoTitle.startsWith("Event 4: "));

  // A filtered event names its filter.
  std::vector<HitIndexPair> selection = {{7, 0}};
  // Set before the event change below, which is what builds the title from it. The selection is
  // handed over by address and stays alive until the end of the test, past the return to Show All.
  view.filterDescription = QStringLiteral("PDG");
  manager.displayMode = FilteredEvent;
  view.setFilteredHitMap(&selection);
  view.onEventIndexChanged(7);
  EXPECT_EQ(view.autoTitle, "Event 7 filtered by PDG  ━  1 Event, 1 Hit");

  // Neighbours from two events.
  std::vector<HitIndexPair> neighbours;
  // Takes the first hit of each of the first three events that have any, hence "3 Events, 3 Hits"
  // below. Empty events are skipped because {e, 0} would name a hit that doesn't exist.
  for (std::size_t e = 0; e < manager.events.size() && neighbours.size() < 3; ++e) {
    if (!manager.events[e].hits.isEmpty())
      neighbours.push_back({e, 0});
  }
  ASSERT_EQ(neighbours.size(), 3u);
  page.onShowNeighborsRequested(&neighbours);
  EXPECT_EQ(manager.displayMode, NearestNeighbors);
  EXPECT_EQ(view.autoTitle, "Nearest Neighbors  ━  3 Events, 3 Hits");
  EXPECT_EQ(page.eventFocusLabel->text(), "Select an event or Show All");
  ASSERT_FALSE(page.hitsListCard.isNull());
  // The list mixes hits of several events, so the card carries -2 where it otherwise has an
  // event's index.
  EXPECT_EQ(page.hitsListCard->eventIndex, -2);
  // A size of 0 means that the splitter's first pane is folded away; Show All has to open it
  // again.
  EXPECT_EQ(page.sideSplitter->sizes().at(0), 0);

  page.showAllButton->click();
  EXPECT_EQ(manager.displayMode, AllEvents);
  EXPECT_TRUE(view.filterDescription.isEmpty());
  EXPECT_FALSE(page.exportAllButton->isHidden());
  EXPECT_TRUE(page.hitsListCard.isNull());
  EXPECT_GT(page.sideSplitter->sizes().at(0), 0);
  EXPECT_TRUE(view.autoTitle.startsWith("All Events: 200 "));
}

TEST_F(SimulationPageTest, TheSpinBoxShowsTheEventInFocusHoweverItWasChosen)
{
  // As a hit card's link to its event does.
  page.onEventFocusChangedForSingleEvent(117);
  EXPECT_EQ(page.eventFocusLabel->text(), "Event ID Focus (117/199):");
  // The focus changed without the box being touched, so the box must have been brought up to date
  // from outside. Otherwise the step below would start from its old value instead of giving 118.
  EXPECT_EQ(page.eventSpinBox->value(), 117);
  EXPECT_EQ(manager.displayMode, SingleEvent);
  ASSERT_FALSE(page.hitsListCard.isNull());
  EXPECT_EQ(page.hitsListCard->eventIndex, 117);
  // The box then steps on from there.
  page.eventSpinBox->stepUp();
  EXPECT_EQ(page.eventFocusLabel->text(), "Event ID Focus (118/199):");
  page.showAllButton->click();
}

TEST_F(SimulationPageTest, AnEventThatWasNotRecordedOnlyGivesANotice)
{
  page.showAllButton->click();
  // Without a higher maximum the box would clamp 450 to 199, an event that exists.
  page.eventSpinBox->setMaximum(500);
  page.eventSpinBox->setValue(450);
  EXPECT_EQ(manager.displayMode, AllEvents);
  EXPECT_FALSE(page.noticeToast.isNull());
  // Lowering the maximum clamps the 450 to 199, which is a value change in its own right, so Show
  // All has to come after it.
  page.eventSpinBox->setMaximum(page.lastEventId);
  page.showAllButton->click();
}

// Where a world point lands in the view, in the widget's own coordinates.
QPoint projectedPixel(SimulationVTKWidget& view, const EventHit& hit)
{
  vtkRenderer* renderer = view.viewerRenderer();
  // The 1.0 is the homogeneous coordinate that marks a point rather than a direction.
  renderer->SetWorldPoint(hit.x, hit.y, hit.z, 1.0);
  renderer->WorldToDisplay();
  double display[3];
  renderer->GetDisplayPoint(display);
  // VTK counts device pixels from the bottom left, Qt counts logical pixels from the top left, so
  // y is flipped and both are divided by the ratio. With a height of 1000, a ratio of 2 and a
  // display point (300, 199), the result is (150, 400), as (1000 - 1 - 199) / 2 = 400.
  const int* size = renderer->GetRenderWindow()->GetSize();
  const double ratio = view.devicePixelRatioF();
  return QPoint(static_cast<int>(std::lround(display[0] / ratio)),
                static_cast<int>(std::lround((size[1] - 1 - display[1]) / ratio)));
}

TEST_F(SimulationPageTest, ClickingAHitPicksItAndOpensItsCardWithNeighbours)
{
  // The neighbour section checked below needs the spatial index, which may be ready some time
  // after the run's end.
  ASSERT_TRUE(waitFor([this] { return manager.hasSpatialIndex(); }));
  // An event with several hits, shown alone; the target is the hit whose
  // pixel lies farthest from every other hit's pixel.
  std::size_t eventIndex = 0;
  // Takes the first event with at least four hits. If there is none, event 0 stays chosen and the
  // checks on target and gap decide whether the test can go on.
  for (std::size_t e = 0; e < manager.events.size(); ++e) {
    if (manager.events[e].hits.size() >= 4) {
      eventIndex = e;
      break;
    }
  }
  page.eventSpinBox->setValue(static_cast<int>(eventIndex));
  // Framed on its hits, as a person would zoom in before clicking one.
  view.viewerRenderer()->ResetCamera(view.hitActor()->GetBounds());
  // Drawn before any pixel is worked out, so that the projection and the click refer to the same
  // framed picture.
  view.genericRenderWindow()->Render();
  QApplication::processEvents();
  const QVector<EventHit>& hits = manager.events[eventIndex].hits;
  int target = -1;
  // Below any real distance, so the first hit inside the view is accepted even if its gap is 0.
  double bestGap = -1.0;
  for (int i = 0; i < hits.size(); ++i) {
    const QPoint p = projectedPixel(view, hits[i]);
    // A hit outside the view or within 10 pixels of its edge can't be the target, but it still
    // counts as a neighbour in the gaps of the others.
    if (!view.rect().adjusted(10, 10, -10, -10).contains(p))
      continue;
    // Stands for "no other hit" until a real distance replaces it. Gaps of 3, 12 and 9 pixels
    // would make the second hit the target.
    double gap = 1e9;
    for (int j = 0; j < hits.size(); ++j) {
      if (j != i)
        gap = std::min(gap, std::hypot(p.x() - projectedPixel(view, hits[j]).x(), p.y() - projectedPixel(view, hits[j]).y()));
    }
    if (gap > bestGap) {
      bestGap = gap;
      target = i;
    }
  }
  ASSERT_GE(target, 0);
  // With more than 8 pixels to the nearest other hit, the click can't be taken for one on a
  // neighbour.
  ASSERT_GT(bestGap, 8.0);

  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, projectedPixel(view, hits[target]));
  QApplication::processEvents();
  ASSERT_FALSE(page.hitDetailsCard.isNull());
  // The card's index counts within the event, not within the whole cloud.
  EXPECT_EQ(page.hitDetailsCard->shownHitIndex(), target);
  EXPECT_EQ(page.hitDetailsCard->shownHit().x, hits[target].x);
  EXPECT_TRUE(page.hitsListCard.isNull());
  ASSERT_NE(view.interactorStyle->marker, nullptr);
  // The neighbour section is filled at once: the hit itself at least.
  ASSERT_FALSE(page.hitDetailsCard->neighbors().empty());
  saveScreenshot(&page, QStringLiteral("page_hit_card.png"));

  // The card's track request draws the track bright over the faded others.
  emit page.hitDetailsCard->showTrajectoryForHit(hits[target]);
  // The test emits the card's signal itself, which Qt allows as signals are public. Slots
  // connected in the same thread run before emit returns, so the highlight can be checked at once.
  EXPECT_NE(view.trackHighlightActor(), nullptr);
  EXPECT_EQ(view.highlightedTrackId(), hits[target].trackID);
  saveScreenshot(&page, QStringLiteral("page_track_highlight.png"));
  emit page.hitDetailsCard->clearTrajectoryHighlightRequested();
  EXPECT_EQ(view.trackHighlightActor(), nullptr);

  // Its neighbours become the shown selection.
  page.hitDetailsCard->neighborsButton()->click();
  QApplication::processEvents();
  EXPECT_EQ(manager.displayMode, NearestNeighbors);
  ASSERT_FALSE(page.hitsListCard.isNull());
  // The list of neighbours takes the card's place, so the card must not be used from here on.
  EXPECT_TRUE(page.hitDetailsCard.isNull());
  page.showAllButton->click();
}

TEST_F(SimulationPageTest, AllEventsPickingMapsPointsThroughTheIndexedHits)
{
  page.showAllButton->click();
  // Compared by address: the style has to read the manager's own list, not a copy of it.
  ASSERT_EQ(view.interactorStyle->indexedPairs, &manager.indexedHits);
  EventHit hit;
  int index = -1;
  // An entry from the middle, where point number and hit number part ways. If entry 500 were {40,
  // 2}, point 500 would be hit 2 of event 40.
  const std::size_t k = manager.indexedHits.size() / 2;
  ASSERT_TRUE(view.interactorStyle->hitForPoint(static_cast<vtkIdType>(k), hit, index));
  const HitIndexPair pair = manager.indexedHits[k];
  EXPECT_EQ(index, static_cast<int>(pair.second));
  EXPECT_EQ(hit.x, manager.events[pair.first].hits[static_cast<int>(pair.second)].x);
  // The list's size is one past its last entry, so this point has to be refused.
  EXPECT_FALSE(view.interactorStyle->hitForPoint(static_cast<vtkIdType>(manager.indexedHits.size()), hit, index));
}

TEST_F(SimulationPageTest, AxisModesAddAndRemoveSceneAxes)
{
  const RunConfiguration saved = runConfiguration;
  runConfiguration.detectorPosition = G4ThreeVector(0, 0, 10);
  runConfiguration.detectorSize = G4ThreeVector(20, 20, 5);
  // Geant4's command takes the origin, the length and the unit in that order. The origin is the
  // detector's position, so (0, 0, 10) shows up in it.
  EXPECT_EQ(SimulationVTKWidget::sceneAxesCommand(),
            "/vis/scene/add/axes 0.000000 0.000000 10.000000 15.000000 mm");
  auto axesModels = [] {
    int count = 0;
    // Axes placed in the scene are recognised by the start of their model's description, as other
    // run-duration models share the list.
    for (const G4Scene::Model& model : G4VisManager::GetInstance()->GetCurrentScene()->GetRunDurationModelList())
      count += QString::fromStdString(model.fpModel->GetGlobalDescription()).startsWith("Axes: ") ? 1 : 0;
    return count;
  };
  QComboBox* combo = page.axisModeSelector->comboBox;
  combo->setCurrentText("In Scene");
  EXPECT_FALSE(view.axesActor()->GetVisibility());
  EXPECT_EQ(axesModels(), 1);
  runConfiguration.detectorPosition = G4ThreeVector(5, 0, 0);
  view.applyAxisMode(AxisModeSelector::InScene);
  // Applying the mode again after the detector moved adds a second set beside the first. Leaving
  // the mode must then clear both, not just the latest.
  EXPECT_EQ(axesModels(), 2);
  saveScreenshot(&page, QStringLiteral("page_scene_axes.png"));
  combo->setCurrentText("In Corner");
  EXPECT_EQ(axesModels(), 0);
  EXPECT_TRUE(view.axesActor()->GetVisibility());
  combo->setCurrentText("Hidden");
  EXPECT_FALSE(view.axesActor()->GetVisibility());
  // The corner axes are put back because the next test expects them to be visible.
  combo->setCurrentText("In Corner");
  runConfiguration = saved;
}

// The corner axes serve every run; each run brings a viewer with a renderer
// of its own, and the axes must turn with that one's camera.
TEST_F(SimulationPageTest, TheCornerAxesTurnWithTheCameraOfTheNextRun)
{
  // Kept to compare after the run: the actor has to be the same object, not a new one.
  vtkAxesActor* axes = view.axesActor();
  ASSERT_TRUE(runFromPage(eventCount));
  EXPECT_EQ(view.axesActor(), axes);
  EXPECT_TRUE(view.axesActor()->GetVisibility());
  vtkRendererCollection* renderers = view.genericRenderWindow()->GetRenderers();
  // One renderer for the scene and one for the corner axes. A third would mean that the previous
  // run's renderer was still attached.
  ASSERT_EQ(renderers->GetNumberOfItems(), 2);
  vtkRenderer* corner = nullptr;
  // Restarts the collection's internal cursor, which GetNextItem moves on until it returns null.
  renderers->InitTraversal();
  while (vtkRenderer* renderer = renderers->GetNextItem())
    if (renderer != view.viewerRenderer())
      corner = renderer;
  ASSERT_NE(corner, nullptr);
  // Two different directions, so a corner camera stuck in one pose can't match both.
  for (const char* name : {"+X", "-Y"}) {
    for (QPushButton* button : view.viewButtons())
      if (button->text() == QLatin1String(name))
        QTest::mouseClick(button, Qt::LeftButton);
    double scene[3];
    double marker[3];
    view.viewerRenderer()->GetActiveCamera()->GetDirectionOfProjection(scene);
    corner->GetActiveCamera()->GetDirectionOfProjection(marker);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(marker[i], scene[i], 1e-6) << name;
  }
  QTest::mouseClick(view.viewButtons().first(), Qt::LeftButton);
}

// The summary gains a line when a dose grid is set after the page was
// built: its pane grows with it, so the last line stays in sight.
TEST_F(SimulationPageTest, TheSceneSummaryPaneFitsALineAddedSinceStart)
{
  const RunConfiguration saved = runConfiguration;
  // The summary follows at most every 50 ms, and the pane is laid out after:
  // both are waited for, however slow the machine.
  const auto settlesWithLastLineShown = [this](bool voxelSizeLine) {
    // Each round asks for the update again, so a request dropped by the rate limit is made good by
    // a later one. Text, the pane's height limit and the label's real height must all fit in the
    // same round.
    return waitFor([&] {
      page.onRunUpdated();
      QWidget* pane = page.sceneInfoLabel->parentWidget();
      return page.sceneInfoLabel->text().contains("Scoring Voxel Size") == voxelSizeLine
             && pane->maximumHeight() >= pane->sizeHint().height()
             && page.sceneInfoLabel->height() >= page.sceneInfoLabel->sizeHint().height();
    });
  };
  // Without a run the summary is the forms'; a run's would stay the run's.
  const QVector<RunRecord> records = runRecords;
  // QVector copies share their data until one is written to, so clearing the global list leaves
  // the saved copy whole.
  runRecords.clear();
  // A 1×1×1 grid has no voxel line, which gives the shorter text from which the pane must grow.
  runConfiguration.gridSize = G4ThreeVector(1, 1, 1);
  ASSERT_TRUE(settlesWithLastLineShown(false)) << page.sceneInfoLabel->text().toStdString();
  runConfiguration.gridSize = G4ThreeVector(4, 4, 8);
  EXPECT_TRUE(settlesWithLastLineShown(true)) << page.sceneInfoLabel->text().toStdString();
  // The event count is the last line, so a label with its full height shows the added line and
  // this one too.
  EXPECT_TRUE(page.sceneInfoLabel->text().endsWith(QStringLiteral("Num Events: %1").arg(runConfiguration.eventCount)));
  runConfiguration = saved;
  runRecords = records;
}

TEST_F(SimulationPageTest, TheSceneSummaryLeavesNoSolidInTheKernel)
{
  // Geant4 enters each solid in this store when it is constructed, so a solid left over by a
  // measurement would raise the count.
  const std::size_t solids = G4SolidStore::GetInstance()->size();
  // Read before the flag is set, so that a measurement is on hand for the updates made "during a
  // run".
  const QString idle = page.sceneInfoText();
  runInProgress = true;  // during a run the last measurement serves
  for (int i = 0; i < 100; ++i)
    page.onRunUpdated();
  EXPECT_EQ(page.sceneInfoText(), idle);
  // The flag is global and has to be cleared: startRun refuses while it is set, and runFromPage
  // would wait on it.
  runInProgress = false;
  EXPECT_EQ(G4SolidStore::GetInstance()->size(), solids);
}

TEST_F(SimulationPageTest, ARefusedStartAndAFailedRunAreEachAnnouncedOnce)
{
  QStringList boxes;
  // The handler refers to the local list, so it is taken away again before the list goes out of
  // scope.
  TavoMessageBox::setExecHandler([&boxes](TavoMessageBox& box) { boxes << box.windowTitle(); });
  const int recorded = runRecords.size();
  // The flag alone stands in for a running simulation. The refusal has to show one box and leave
  // the run records as they were.
  runInProgress = true;
  page.startRun();
  runInProgress = false;
  EXPECT_EQ(boxes, QStringList{"⚠️ Run in Progress"});
  EXPECT_EQ(runRecords.size(), recorded);
  TavoMessageBox::setExecHandler({});
}

// Runs last: it leaves the results of a failed run behind.
TEST(SimulationPageFailureTest, ARunThatFailsIsAnnouncedOnceWithoutASuccessNotice)
{
  // The page is built first because building it writes the photon setup into runConfiguration.
  // Done later, when this test runs alone, it would overwrite the particle set below.
  explorerPage();
  const RunConfiguration saved = runConfiguration;
  runConfiguration.particleType = Particle::UserDefined;
  runConfiguration.particleSpecialType = QStringLiteral("no-such-particle");
  QStringList boxes;
  int ends = 0;
  // One toast window serves every run: the one of an earlier run is put away.
  if (explorerPage().runToast != nullptr)
    explorerPage().runToast->hide();
  // The end has to be announced for a failed run too, or the wait would last until its time limit.
  ASSERT_TRUE(runFromPage(2, [&boxes](TavoMessageBox& box) { boxes << box.windowTitle(); }, &ends));
  // Leaves time for a late box or notice to turn up before they are counted.
  QTest::qWait(50);
  EXPECT_EQ(boxes, QStringList{"Run Error"});
  EXPECT_EQ(ends, 1);
  // A null toast passes as well: no earlier run has made one when this test runs alone.
  EXPECT_TRUE(explorerPage().runToast == nullptr || !explorerPage().runToast->isVisible());
  runConfiguration = saved;
}

} // namespace

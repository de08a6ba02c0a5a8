/*
 * Checks the card that describes one hit: its record text, its buttons, and the neighbour section
 * that is added when a search result arrives. The card does not search or move through events
 * itself; it emits signals, and the owner answers a neighbour request by calling showNeighbors
 * with the event and hit index the result belongs to. The tests play that owner. Text and dose
 * depend on global state, namely the run records, the run configuration and the shared search
 * radius, so the fixture resets these around each test.
 */
#include "ExportThisHitDialog.h"
#include "HitDetailsCard.h"
#include "HitTextFormats.h"
#include "InspectionTestSupport.h"
#include "RunConfiguration.h"
#include "Screenshots.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"
#include "VoxelGrid.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Setup clears what a card reads at once; teardown also puts back the unit, the grid and the
// detector volume, because later tests in the same program share them.
class HitDetailsCardTest : public testing::Test
{
protected:
  void SetUp() override
  {
    defineTestParticles();
    runRecords.clear();
    nearestNeighborRadius = 1.0;
  }
  void TearDown() override
  {
    runRecords.clear();
    runConfiguration.unitScale = UnitScale::MeV;
    runConfiguration.gridSize = G4ThreeVector(1, 1, 1);
    runConfiguration.voxelSize = G4ThreeVector(2, 2, 2);
    detectorCubicVolume = 0.0;
    nearestNeighborRadius = 1.0;
  }

  // A run "0" (the key of the kernel's current run before any run) with a
  // grid of 4 x 1 x 13 voxels of water.
  static void addGriddedRun()
  {
    // The grid is set before the record is looked up, and 4 x 1 x 13 gives the 52 voxels allocated
    // below.
    runConfiguration.gridSize = G4ThreeVector(4, 1, 13);
    runConfiguration.voxelSize = G4ThreeVector(1, 1, 1);
    // The card looks for the current run, so the record has to be made under that same key.
    RunRecord& run = findOrCreateRunRecord(currentRunKey());
    run.voxels.resize(52);
    for (int i = 0; i < 52; ++i)
      run.voxels[i].index = i;
    // Index 51 is the last voxel, thus the highest position on each axis: 3, 0 and 12. It is the
    // one voxel with energy, so a dose read from a neighbouring index would be zero.
    run.voxels[51].edep = 2.0;  // voxel (3, 0, 12)
  }
};

// A gamma of event 4 with track 1 and parent 0, which makes it a primary. It deposits 0.0025 MeV
// by process 2/13, and volume -1 places it in no voxel.
EventHit primaryHit()
{
  EventHit hit = makeHit(4, 1, 0, 22, 0.0025, -1, 2, 13);
  hit.x = 1.5;
  hit.y = -2.25;
  hit.z = 10.0;
  hit.incidentAngle = 12.5;
  // One gram per cubic centimetre in the internal density unit, so the card should show exactly 1
  // g/cm³.
  hit.density = internalDensityPerGramPerCm3;
  hit.color = QColor(200, 40, 40);
  return hit;
}

QString textOf(const HitDetailsCard& card)
{
  return card.recordLabel()->text();
}

} // namespace

TEST_F(HitDetailsCardTest, RecordTellsLineagePhysicsAndSurroundings)
{
  // Set before the card is built, since the record text is checked straight after construction:
  // 0.0025 MeV must read 2.5 keV.
  runConfiguration.unitScale = UnitScale::keV;
  HitDetailsCard card(primaryHit(), 0);
  // The checks address lines by number, so adding or removing a line break in the record shifts
  // every index that follows it.
  const QStringList lines = textOf(card).split(QStringLiteral("<br>"));
  EXPECT_EQ(lines.value(0), QStringLiteral("<span style='font-weight: bold;'>Event #4, Track #1"));
  EXPECT_EQ(lines.value(2), QStringLiteral(" \u2022  Particle: gamma (PDG 22)"));
  EXPECT_EQ(lines.value(3), QStringLiteral(" \u2022  Track ID: 1 \u2794 Parent ID: 0"));
  EXPECT_EQ(lines.value(4), QStringLiteral(" \u2022  (Origin): Primary"));
  EXPECT_EQ(lines.value(6), QStringLiteral(" \u2022  Energy Deposited: 2.5 keV"));
  EXPECT_EQ(lines.value(7), QStringLiteral(" \u2022  Process: Compton scattering\n \u2139  Photon-electron scattering"));
  EXPECT_EQ(lines.value(9), QStringLiteral(" \u2022  Position: (1.500000, -2.250000, 10.000000 mm)"));
  EXPECT_EQ(lines.value(10), QStringLiteral(" \u2022  Incident Angle: 12.5\u00b0"));
  EXPECT_EQ(lines.value(11), QStringLiteral(" \u2022  Material Density: 1 g/cm\u00b3"));
  // A lone line feed as the last piece marks a record without a dose block; the next test relies
  // on the same mark.
  EXPECT_EQ(lines.last(), QStringLiteral("\n"));  // no dose block without a run

  // The angle only for the first hit of a primary; a secondary names its birth.
  EXPECT_FALSE(textOf(HitDetailsCard(primaryHit(), 1)).contains(QLatin1String("Incident Angle")));
  // Here the creator process makes the hit a secondary; the parent ID is still 0, so the card must
  // go by the creator fields.
  EventHit secondary = primaryHit();
  secondary.creatorType = 2;
  secondary.creatorSubType = 12;
  const QString text = textOf(HitDetailsCard(secondary, 0));
  EXPECT_FALSE(text.contains(QLatin1String("Incident Angle")));
  EXPECT_TRUE(text.contains(QStringLiteral(" \u2022  Birth Mechanism: Photoelectric effect\n \u2139  Photon absorption")));

  // Showing a card never adds a run record.
  EXPECT_TRUE(runRecords.isEmpty());
}

// The dose block needs a volume ID that is an index into the current run's voxels.
TEST_F(HitDetailsCardTest, DoseBlockOnlyForAVoxelOfTheCurrentRun)
{
  addGriddedRun();
  EventHit hit = primaryHit();
  hit.doseContribution = 0.5e-10;
  struct Case
  {
    int volumeID;
    bool dose;
  };
  // Below the range, one past its end, and the last valid index of the 52 voxels.
  for (const Case& c : {Case{-1, false}, Case{52, false}, Case{51, true}}) {
    hit.volumeID = c.volumeID;
    const QStringList lines = textOf(HitDetailsCard(hit, 3)).split(QStringLiteral("<br>"));
    EXPECT_EQ(lines.last() != QStringLiteral("\n"), c.dose) << c.volumeID;
    if (c.dose) {
      // The voxel's total dose comes from its 2 MeV and the hit's density. The share is the hit's
      // own contribution divided by that total, as a percentage.
      const double total = doseFromEnergy(hit.density, 2.0);
      EXPECT_EQ(lines[lines.size() - 3], QStringLiteral("Dose Contribution: 5e-11 Gy"));
      EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("Of Voxel 3-0-12 Total: %1 %").arg(0.5e-10 / total * 100.0));
      EXPECT_EQ(lines[lines.size() - 1], QStringLiteral("Voxel 3-0-12 Total Dose: %1 Gy").arg(total));
    }
  }

  // A run without a grid names the detector.
  runRecords.first().voxels.resize(1);
  // The configured grid is still 4 x 1 x 13, but the run now has a single voxel, so the wording
  // must follow the run's own voxels.
  hit.volumeID = 0;
  EXPECT_TRUE(textOf(HitDetailsCard(hit, 3)).contains(QLatin1String("Of Detector Total:")));
  // Building several cards has left the one record made by the setup.
  EXPECT_EQ(runRecords.size(), 1);
}

TEST_F(HitDetailsCardTest, ButtonsAskTheOwner)
{
  HitDetailsCard card(primaryHit(), 2);
  // Both signals write into one list, so their order is checked as well as their number.
  QStringList order;
  QObject::connect(&card, &HitDetailsCard::showTrajectoryForHit, [&](EventHit hit) { order << QStringLiteral("show %1").arg(hit.trackID); });
  QObject::connect(&card, &HitDetailsCard::clearTrajectoryHighlightRequested, [&] { order << QStringLiteral("clear"); });
  QSignalSpy events(&card, &HitDetailsCard::gotoEventWithID);

  // Two full rounds show that the second click returns the button to its first state and that it
  // can be used again.
  for (int i = 0; i < 2; ++i) {
    QTest::mouseClick(card.trajectoryButton(), Qt::LeftButton);
    EXPECT_EQ(card.trajectoryButton()->text(), QStringLiteral("Clear Highlight"));
    QTest::mouseClick(card.trajectoryButton(), Qt::LeftButton);
    EXPECT_EQ(card.trajectoryButton()->text(), QStringLiteral("Show Trajectory"));
  }
  EXPECT_EQ(order, (QStringList{"show 1", "clear", "show 1", "clear"}));

  EXPECT_EQ(card.eventButton()->text(), QStringLiteral("Go To Event 4"));
  QTest::mouseClick(card.eventButton(), Qt::LeftButton);
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0][0].toInt(), 4);

  // The export dialog runs modally as the card's child for the card's hit.
  bool seen = false;
  // The click on export blocks in the dialog's own event loop. The timer is therefore queued first
  // and fires inside that loop, where the dialog is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<ExportThisHitDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &card);
    EXPECT_EQ(dialog->previewTable()->item(0, 1)->text(), QStringLiteral("1"));
    seen = true;
    // Closing the dialog ends its event loop and lets the click below return.
    dialog->reject();
  });
  card.show();
  QTest::mouseClick(card.exportButton(), Qt::LeftButton);
  // A failed assertion in the lambda leaves just the lambda, so this flag proves that its checks
  // were reached and passed.
  EXPECT_TRUE(seen);
}

TEST_F(HitDetailsCardTest, NeighbourSectionComesWithTheFirstMatchingResult)
{
  HitDetailsCard card(primaryHit(), 2);
  // The last two arguments name the hit that was searched for. This card is event 4, index 2, so
  // index 3 here and event 5 on the next line must both be ignored.
  card.showNeighbors({{4, 0}}, {primaryHit()}, 4, 3);  // another hit's result
  card.showNeighbors({{5, 2}}, {primaryHit()}, 5, 2);
  // The section does not exist until a matching result arrives, so its label is still null.
  EXPECT_EQ(card.neighborCount(), nullptr);
  EXPECT_TRUE(card.neighbors().empty());

  card.showNeighbors({}, {}, 4, 2);  // the search index was not ready
  // An empty result still builds the section, which lets the user pick another radius.
  ASSERT_NE(card.neighborCount(), nullptr);
  EXPECT_EQ(card.neighborCount()->text(), QStringLiteral("0 hits within "));
  EXPECT_EQ(card.radiusSelector()->currentText(), QStringLiteral("1 mm"));
  EXPECT_TRUE(card.neighborSummary()->text().endsWith(QLatin1String("No processes to summarize")));
  EXPECT_FALSE(card.neighborSummary()->text().contains(QLatin1String("Min.")));

  std::vector<std::pair<std::size_t, std::size_t>>* shown = nullptr;
  // A starting value that no result here has, so a zero afterwards must come from the signal.
  std::size_t shownCount = 99;
  // The signal passes a pointer to the pairs, so the size is read while the signal is being
  // handled.
  QObject::connect(&card, &HitDetailsCard::requestToShowNeighbors, [&](auto* pairs) {
    shown = pairs;
    shownCount = pairs->size();
  });
  QTest::mouseClick(card.neighborsButton(), Qt::LeftButton);
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(shownCount, 0u);

  // Deposits 5, 3 and 7 MeV: the minimum and maximum name their processes.
  const std::vector<EventHit> hits = {makeHit(4, 1, 0, 22, 5.0, 0, 2, 13), makeHit(4, 2, 1, 11, 3.0, 0, 2, 2),
                                      makeHit(4, 3, 1, 11, 7.0, 0, 2, 3)};
  // The sum is 5 + 3 + 7 = 15 MeV. The smallest deposit, 3, has process 2/2 and the largest, 7,
  // has process 2/3, which gives the two names below.
  card.showNeighbors({{4, 2}, {4, 5}, {4, 9}}, hits, 4, 2);
  EXPECT_EQ(card.neighborCount()->text(), QStringLiteral("3 hits within "));
  const QStringList lines = card.neighborSummary()->text().split(QStringLiteral("<br>"));
  EXPECT_EQ(lines.value(0), QStringLiteral("<html>Neighbors <span style='font-size: 44px; font-weight: bold;'><sub>\u03a3</sub>"
                                           "</span>&nbsp;E<sub>dep</sub> = 15 MeV</html>"));
  EXPECT_EQ(lines.value(1), QStringLiteral("Min. E<sub>dep</sub> = 3 MeV from Ionisation"));
  EXPECT_EQ(lines.value(2), QStringLiteral("Max. E<sub>dep</sub> = 7 MeV from Bremsstrahlung"));
  QTest::mouseClick(card.neighborsButton(), Qt::LeftButton);
  // The button now hands out the pairs of the latest result, not the empty list it was created
  // with.
  EXPECT_EQ(shownCount, 3u);

  // 5, 0 and 7: zero means "no minimum yet", so the minimum ends at 7.
  card.showNeighbors({{4, 2}, {4, 5}, {4, 9}},
                     {makeHit(4, 1, 0, 22, 5.0), makeHit(4, 1, 0, 22, 0.0), makeHit(4, 1, 0, 22, 7.0)}, 4, 2);
  EXPECT_FALSE(card.neighborSummary()->text().contains(QLatin1String("Min.")));

  // One hit, in GeV.
  runConfiguration.unitScale = UnitScale::GeV;
  // The card was built while the unit was MeV, so the summary must read the unit anew with each
  // result: 2 MeV is 0.002 GeV. One hit also takes the singular word.
  card.showNeighbors({{4, 2}}, {makeHit(4, 1, 0, 22, 2.0)}, 4, 2);
  EXPECT_EQ(card.neighborCount()->text(), QStringLiteral("1 hit within "));
  EXPECT_TRUE(card.neighborSummary()->text().contains(QLatin1String("= 0.002 GeV</html>")));
}

TEST_F(HitDetailsCardTest, RadiusChoiceIsSharedAndSearchedAgain)
{
  HitDetailsCard card(primaryHit(), 2);
  std::vector<double> radii;
  // The owner answers at once, as the simulation page does.
  QObject::connect(&card, &HitDetailsCard::requestNearestNeighbors, [&](std::size_t eventId, std::size_t index, double radius) {
    radii.push_back(radius);
    // The number of hits depends on the radius, so the label tells which search was answered: 2
    // for 1 mm and 4 for 10 mm.
    const std::size_t count = radius > 5 ? 4 : 2;
    card.showNeighbors(std::vector<HitIndexPair>(count, {eventId, index}),
                       std::vector<EventHit>(count, primaryHit()), eventId, index);
  });
  // The test emits the first request itself; the direct connection answers it before the next line
  // runs.
  emit card.requestNearestNeighbors(4, 2, nearestNeighborRadius);
  EXPECT_EQ(card.neighborCount()->text(), QStringLiteral("2 hits within "));

  // Choosing a radius must store it and emit a new request. Lengths are in millimetres, so 1 cm is
  // 10.
  card.radiusSelector()->setCurrentText(QStringLiteral("1 cm"));
  EXPECT_EQ(nearestNeighborRadius, 10.0);
  EXPECT_EQ(HitDetailsCard::nearestNeighborRadius, 10.0);
  // Exactly one search per request: the first one at 1 mm and the one caused by the new choice.
  EXPECT_EQ(radii, (std::vector<double>{1.0, 10.0}));
  EXPECT_EQ(card.neighborCount()->text(), QStringLiteral("4 hits within "));

  // The next card starts from the last choice.
  HitDetailsCard next(primaryHit(), 0);
  // The selector belongs to the neighbour section, so an empty result is delivered first to bring
  // it up.
  next.showNeighbors({}, {}, 4, 0);
  EXPECT_EQ(next.radiusSelector()->currentText(), QStringLiteral("1 cm"));

  // A radius that is no preset selects nothing.
  nearestNeighborRadius = 2.0;
  HitDetailsCard odd(primaryHit(), 0);
  odd.showNeighbors({}, {}, 4, 0);
  // Qt uses -1 for a combo box without a selection.
  EXPECT_EQ(odd.radiusSelector()->currentIndex(), -1);

  EXPECT_EQ(radiusPresetValues().size(), 7);
  EXPECT_EQ(radiusPresetText(radiusPresetValues().first()), QStringLiteral("1 micron"));
  EXPECT_EQ(radiusPresetValue(radiusPresetValues().first()), 0.001);
}

TEST_F(HitDetailsCardTest, ThemeChangeRestylesCardAndRadiusSelector)
{
  ThemeManager* theme = ThemeManager::instance();
  const int previous = theme->currentTheme();
  // Picks a starting theme that differs from the one set later, so the second call is a real
  // change: from 0 it goes to 9 and back, from any other theme to 0 and then 9.
  theme->setTheme(previous == 0 ? 9 : 0);
  HitDetailsCard card(primaryHit(), 0);
  // The radius selector has to exist before the change, or its restyling could not be checked.
  card.showNeighbors({}, {}, 4, 0);
  const QString before = card.styleSheet();

  theme->setTheme(previous == 0 ? 0 : 9);
  EXPECT_NE(card.styleSheet(), before);
  EXPECT_TRUE(card.styleSheet().contains(theme->primary().name()));
  EXPECT_EQ(card.radiusSelector()->styleSheet(), ThemeStyleSheets::labelAndComboBox());
  EXPECT_EQ(card.palette().color(QPalette::Window), theme->primary());
  // The theme manager is shared by the whole program, so the earlier theme is put back for later
  // tests.
  theme->setTheme(previous);
}

TEST_F(HitDetailsCardTest, ScreenshotWithNeighbours)
{
  addGriddedRun();
  EventHit hit = primaryHit();
  // The voxel that holds energy, so the picture includes the dose block.
  hit.volumeID = 51;
  hit.doseContribution = 2.4e-11;
  HitDetailsCard card(hit, 0);
  card.resize(460, 640);
  // Thirteen deposits from 0.01 to 0.13 MeV, 0.91 in total, with a different process for the first
  // and smallest one.
  std::vector<EventHit> neighbours;
  for (int i = 0; i < 13; ++i)
    neighbours.push_back(makeHit(4, 1 + i % 3, 0, i % 2 ? 11 : 22, 0.01 * (i + 1), 51, 2, i == 0 ? 2 : 13));
  card.showNeighbors(std::vector<HitIndexPair>(13, {4, 0}), neighbours, 4, 0);
  card.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
  EXPECT_TRUE(saveScreenshot(&card, QStringLiteral("hit_details_card.png")));
}

// The card opens in the side column of a window that was sized for the
// screen: a card taller than the room left must scroll, never make the window
// grow (nor cut off its bottom).
TEST_F(HitDetailsCardTest, ACardTallerThanItsRoomScrollsInsteadOfGrowingTheWindow)
{
  addGriddedRun();
  EventHit hit = primaryHit();
  hit.volumeID = 51;
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  column->addWidget(new QLabel(QStringLiteral("Event ID Focus:"), &window));
  window.resize(360, 380);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Measured after the window is exposed, because the window system may adjust the requested size.
  const QSize before = window.size();

  auto* card = new HitDetailsCard(hit, 0, &window);
  column->addWidget(card);
  std::vector<EventHit> neighbours;
  for (int i = 0; i < 13; ++i)
    neighbours.push_back(makeHit(4, 1 + i % 3, 0, i % 2 ? 11 : 22, 0.01 * (i + 1), 51, 2, i == 0 ? 2 : 13));
  card->showNeighbors(std::vector<HitIndexPair>(13, {4, 0}), neighbours, 4, 0);
  // Layout changes are carried out by the event loop, so a window that wants to grow would do so
  // during this wait.
  QTest::qWait(50);
  EXPECT_EQ(window.size(), before);
  EXPECT_LE(card->geometry().bottom(), window.height());

  // The neighbour summary at the bottom is reached by scrolling the card.
  QScrollArea* scroller = nullptr;
  // The card may contain more than one scroll area, so the right one is found by being an ancestor
  // of the summary.
  for (QScrollArea* area : card->findChildren<QScrollArea*>())
    if (area->isAncestorOf(card->neighborSummary()))
      scroller = area;
  ASSERT_NE(scroller, nullptr);
  scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
  QTest::qWait(20);
  // The lower edge of the summary in the card's own coordinates. Once scrolled to the end it must
  // not lie below the card, or the last lines would stay out of reach.
  const QPoint summaryBottom = card->neighborSummary()->mapTo(card, QPoint(0, card->neighborSummary()->height()));
  EXPECT_LE(summaryBottom.y(), card->height());
  EXPECT_TRUE(saveScreenshot(&window, QStringLiteral("hit_details_card_short_window.png")));
}

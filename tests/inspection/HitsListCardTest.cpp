/*
 * Drives the hit list card, its filter bar and the filter popup with simulated mouse clicks and
 * checks what the user would see. Most tests build a card from the same six hits of event 3. A
 * filter travels from the popup's boxes through the bar to the card, which then updates its rows,
 * count line, display mode and export button and publishes the shown hits through a signal. Some
 * tests skip the popup and hand a filter state straight to the bar. The energy unit is global
 * state shared by the tests, so the fixture resets it after each one.
 */
#include "ExportSelectedDataDialog.h"
#include "FilterBar.h"
#include "FilterSelectionPopup.h"
#include "HitsListCard.h"
#include "HitsListModel.h"
#include "InspectionTestSupport.h"
#include "PrimaryButton.h"
#include "RunConfiguration.h"
#include "Screenshots.h"
#include "TavoCheckBox.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

// Six hits of one event, chosen so that the filters below give known counts. Places 1, 2 and 3 are
// electrons (code 11), places 0 and 5 belong to track 1, and places 1 and 2 to track 2. Three hits
// lie below 0.3 MeV: 0.12345, 0.25 and 0.05. Reordering the list breaks the indices that the tests
// expect.
std::vector<EventHit> eventHits()
{
  return {makeHit(3, 1, 0, 22, 0.5, 0, 2, 13),  makeHit(3, 2, 1, 11, 0.12345, 0, 2, 2),
          makeHit(3, 2, 1, 11, 0.25, 0, 2, 2),  makeHit(3, 3, 2, 11, 1.0, 0, 2, 3),
          makeHit(3, 4, 0, -11, 0.75, 0, 2, 5), makeHit(3, 1, 0, 22, 0.05, 0, 1, 91)};
}

// Gives 0, 1, 2 and so on up to count - 1, so that a hit's index equals its place in the list.
std::vector<std::size_t> positions(std::size_t count)
{
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < count; ++i)
    indices.push_back(i);
  return indices;
}

// The rows the card shows, as (track, cell id).
std::vector<std::pair<int, int>> rowsOf(const HitsListCard& card)
{
  std::vector<std::pair<int, int>> rows;
  const HitsListModel* model = card.rowModel();
  for (int row = 0; row < model->rowCount(); ++row)
    rows.emplace_back(model->hitAt(row).trackID, model->data(model->index(row), HitsListModel::CellIdRole).toInt());
  return rows;
}

// Finds a box by its exact label. When there is none, the test is marked as failed and null is
// returned; callers use the result at once, so the label has to match, including the superscript
// sign in a particle name.
TavoCheckBox* valueBox(const FilterSelectionPopup::ValueList& list, const QString& text)
{
  for (TavoCheckBox* box : list.boxes)
    if (box->text() == text)
      return box;
  ADD_FAILURE() << "no value box " << text.toStdString();
  return nullptr;
}

class HitsListCardTest : public testing::Test
{
protected:
  void SetUp() override { defineTestParticles(); }
  // Some tests switch the unit to keV. TearDown runs even when an assertion ends a test early, so
  // the next test starts in MeV again.
  void TearDown() override { runConfiguration.unitScale = UnitScale::MeV; }

  // Applies a PDG filter through the bar and its popup, as a user would.
  static FilterSelectionPopup* filterByPdg(HitsListCard& card, const QString& particle)
  {
    // The click opens the popup, which is why it is fetched only afterwards. Both the group and
    // the value must then be checked, because a value in an unchecked group has no effect on the
    // filter.
    QTest::mouseClick(card.filter()->filterBarButton(), Qt::LeftButton);
    FilterSelectionPopup* popup = card.filter()->selectionPopup();
    popup->pdgEnabled()->setChecked(true);
    valueBox(popup->pdgValues(), particle)->setChecked(true);
    QTest::mouseClick(popup->applyButtonWidget(), Qt::LeftButton);
    return popup;
  }
};

} // namespace

TEST_F(HitsListCardTest, RowsPickTheirHitWithTheLeftButton)
{
  // Fewer indices than hits: the rest take their positions.
  HitsListCard card(eventHits(), {}, QStringLiteral("Event 3"), nullptr, {10, 11, 12}, {}, SingleEvent, 3);
  card.resize(420, 500);
  card.show();
  // The row positions asked for below depend on the view's layout, so the window must be on screen
  // before clicks are aimed at a row.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
  EXPECT_EQ(card.countLine()->text(), QStringLiteral("6 hits selected"));
  EXPECT_EQ(rowsOf(card), (std::vector<std::pair<int, int>>{{1, 10}, {2, 11}, {2, 12}, {3, 3}, {4, 4}, {1, 5}}));
  EXPECT_EQ(card.hitIndices, (std::vector<std::size_t>{10, 11, 12, 3, 4, 5}));
  EXPECT_TRUE(card.exportSelectedButton()->isEnabled());
  EXPECT_TRUE(card.findChildren<QWidget*>().size() < 40);  // no widget per hit

  QSignalSpy focus(&card, &HitsListCard::focusMovedTo);
  QListView* view = card.rowView();
  const QRect second = view->visualRect(card.rowModel()->index(1));
  // Both clicks go to the same spot, so the button is the only difference between the one that is
  // ignored and the one that moves the focus.
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, second.center());
  EXPECT_EQ(focus.size(), 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
  ASSERT_EQ(focus.size(), 1);
  EXPECT_EQ(focus[0][0].value<EventHit>().energyDeposited, 0.12345);
  // The signal carries the index given to the card for this hit, 11, and not its row number, 1.
  EXPECT_EQ(focus[0][1].toInt(), 11);

  EXPECT_EQ(HitCompactCellDelegate::energyText(eventHits()[1]), QStringLiteral("Energy: 0.1235 MeV"));
  // The text follows the global unit at the time of the call: the same hit reads 0.1235 MeV,
  // rounded to four decimals, and then 123.4500 keV.
  runConfiguration.unitScale = UnitScale::keV;
  EXPECT_EQ(HitCompactCellDelegate::energyText(eventHits()[1]), QStringLiteral("Energy: 123.4500 keV"));
  EXPECT_EQ(HitCompactCellDelegate::lineageText(eventHits()[1]), QStringLiteral("e\u207b (PDG 11) \u2022 Track 2 (parent 1)"));
}

TEST_F(HitsListCardTest, EmptyListShowsTheEmptyRow)
{
  HitsListCard card({}, {}, QStringLiteral("Event 0"), nullptr, {}, {}, SingleEvent, 0);
  // A widget counts as visible only while its window is shown, so the card is shown before the
  // empty row is checked.
  card.show();
  EXPECT_EQ(card.countLine()->text(), QStringLiteral("0 hits selected"));
  EXPECT_TRUE(card.emptyRow()->isVisible());
  EXPECT_EQ(card.emptyRow()->text(), QStringLiteral("   Empty - No hits"));
  EXPECT_FALSE(card.exportSelectedButton()->isEnabled());
}

TEST_F(HitsListCardTest, FilterSwitchesTheModeAndPublishesTheRows)
{
  HitsListCard card(eventHits(), {}, QStringLiteral("Event 3"), nullptr, positions(6), {}, SingleEvent, 3);
  card.show();
  Pairs published;
  // The signal passes a pointer to the list, so the slot copies the contents while the call is
  // running and keeps nothing that belongs to the card.
  QObject::connect(&card, &HitsListCard::requestToShowHits, [&](Pairs* pairs) { published = *pairs; });

  FilterSelectionPopup* popup = filterByPdg(card, QStringLiteral("e\u207b (PDG 11)"));
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(card.hitDisplayMode, FilteredEvent);
  EXPECT_EQ(card.filterText, QStringLiteral("PDG: e\u207b"));
  EXPECT_EQ(card.filter()->summary()->text(), QStringLiteral("Filter applied: PDG"));
  EXPECT_EQ(card.countLine()->text(), QStringLiteral("3 hits selected"));
  // Each pair joins the event number 3 with the index of a hit. The electrons stand at places 1, 2
  // and 3.
  EXPECT_EQ(published, (Pairs{{3, 1}, {3, 2}, {3, 3}}));
  EXPECT_EQ(card.shownHitList().size(), 3u);

  // Clearing shows every hit again; the popup keeps its choices.
  QTest::mouseClick(card.filter()->clearFilterButton(), Qt::LeftButton);
  EXPECT_EQ(card.hitDisplayMode, SingleEvent);
  EXPECT_TRUE(card.filterText.isEmpty());
  EXPECT_EQ(card.filter()->summary()->text(), QStringLiteral("No filters applied"));
  EXPECT_EQ(published.size(), 6u);
  EXPECT_EQ(card.countLine()->text(), QStringLiteral("6 hits selected"));
  QTest::mouseClick(card.filter()->filterBarButton(), Qt::LeftButton);
  // Opening the bar again must bring back the same popup object, because the user's earlier
  // choices live in its boxes.
  EXPECT_EQ(card.filter()->selectionPopup(), popup);
  EXPECT_TRUE(popup->pdgEnabled()->isChecked());
  EXPECT_TRUE(valueBox(popup->pdgValues(), QStringLiteral("e\u207b (PDG 11)"))->isChecked());
  popup->close();

  // A filter that matches nothing: empty row, no export, and a count of 0.
  FilterState none;
  // None of the six hits has this particle code. The state goes directly to the bar, since the
  // popup offers only values that occur in the hits.
  none.pdg = {2212};
  card.filter()->onFiltersUpdated(none);
  EXPECT_EQ(card.countLine()->text(), QStringLiteral("0 hits selected"));
  EXPECT_TRUE(card.emptyRow()->isVisible());
  EXPECT_FALSE(card.exportSelectedButton()->isEnabled());
  // Six pairs were published last, so an empty list here proves that the signal was sent again
  // with nothing in it.
  EXPECT_TRUE(published.empty());
}

TEST_F(HitsListCardTest, NeighbourListsToggleBetweenTheirModes)
{
  struct Case
  {
    int mode;
    int filtered;
  };
  // Each case names the starting mode and the mode expected under a filter. AllEvents is the same
  // in both places, so filtering must leave it unchanged, while the other two switch over and
  // return once the filter is cleared.
  for (const Case& c : {Case{NearestNeighbors, FilteredNeighbors}, Case{AllEvents, AllEvents}, Case{SingleEvent, FilteredEvent}}) {
    HitsListCard card(eventHits(), {}, QStringLiteral("Nearest Neighbors"), nullptr, positions(6), positions(6), c.mode, -2);
    FilterState state;
    // An upper limit of 0.3 MeV keeps the hits with 0.12345, 0.25 and 0.05 MeV, which makes three.
    state.maxEdep = 0.3;
    card.filter()->onFiltersUpdated(state);
    EXPECT_EQ(card.hitDisplayMode, c.filtered);
    EXPECT_EQ(card.countLine()->text(), QStringLiteral("3 hits selected"));
    card.filter()->clearFilters();
    EXPECT_EQ(card.hitDisplayMode, c.mode);
  }
}

TEST_F(HitsListCardTest, ExportOffersTheShownRowsAndNewTrajectories)
{
  TrajectoryRecord first;
  first.trackID = 1;
  TrajectoryRecord second;
  second.trackID = 2;
  HitsListCard card(eventHits(), {first}, QStringLiteral("Event 3"), nullptr, positions(6), {0}, SingleEvent, 3);
  // The card starts with one trajectory and then receives a longer list, as happens when data
  // arrives later. Its indices must follow the new list.
  card.setData({first, second}, {0, 1});
  EXPECT_EQ(card.indices(), (std::vector<std::size_t>{0, 1}));
  FilterState state;
  // Track 2 made two of the six hits, so the export dialog must offer two and not the whole list.
  state.trackIDs = {2};
  card.filter()->onFiltersUpdated(state);

  bool seen = false;
  // The click below opens a modal dialog and doesn't return until it is closed. The timer is
  // therefore queued first: it fires inside the dialog's own event loop, inspects the dialog and
  // rejects it, which lets the click finish.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<ExportSelectedDataDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->hits().size(), 2u);
    seen = true;
    dialog->reject();
  });
  card.show();
  QTest::mouseClick(card.exportSelectedButton(), Qt::LeftButton);
  // Without this flag the test would also pass if no dialog had opened and the checks in the timer
  // had been skipped.
  EXPECT_TRUE(seen);
}

TEST_F(HitsListCardTest, PopupBuildsStateFromItsGroups)
{
  HitsListCard card(eventHits(), {}, QStringLiteral("Event 3"), nullptr, positions(6), {}, SingleEvent, 3);
  card.show();
  QTest::mouseClick(card.filter()->filterBarButton(), Qt::LeftButton);
  FilterSelectionPopup* popup = card.filter()->selectionPopup();
  ASSERT_NE(popup, nullptr);
  // The popup may take up at most 40 percent of the screen's height, however many values it lists.
  EXPECT_LE(popup->maximumHeight(), static_cast<int>(card.screen()->geometry().height() * 0.4));

  // The lists hold exactly the values of the hits.
  EXPECT_EQ(popup->pdgValues().boxes.size(), 3);
  // Repeated values get one box: six hits come from four tracks. For processes, type and subtype
  // count together, which gives five different pairs because only 2/2 occurs twice.
  EXPECT_EQ(popup->trackValues().boxes.size(), 4);
  EXPECT_EQ(valueBox(popup->parentValues(), QStringLiteral("0 (primary)"))->property("parentID").toInt(), 0);
  EXPECT_EQ(valueBox(popup->pdgValues(), QStringLiteral("e\u207a (PDG -11)"))->property("pdg").toInt(), -11);
  EXPECT_EQ(popup->processValues().boxes.size(), 5);
  EXPECT_EQ(popup->eventValues().boxes.size(), 1);
  // Value boxes stay disabled until their group is switched on; the same box is checked again
  // after that happens.
  EXPECT_FALSE(popup->trackValues().boxes.first()->isEnabled());

  FilterState received;
  QObject::connect(popup, &FilterSelectionPopup::filtersUpdated, [&](FilterState state) { received = state; });

  // A checked box of an unchecked group counts for nothing; a checked group
  // without checked boxes filters nothing either.
  valueBox(popup->eventValues(), QStringLiteral("3"))->setChecked(true);
  popup->genealogyEnabled()->setChecked(true);
  EXPECT_TRUE(popup->trackValues().boxes.first()->isEnabled());
  popup->energyEnabled()->setChecked(true);
  popup->minimumBox()->setValue(0.9);
  popup->maximumBox()->setValue(0.25);
  QTest::mouseClick(popup->applyButtonWidget(), Qt::LeftButton);
  EXPECT_TRUE(received.eventIDs.empty());
  EXPECT_TRUE(received.trackIDs.empty());
  // The limits are optional values, so the test stops here if one is missing rather than reading
  // an empty one below.
  ASSERT_TRUE(received.minEdep && received.maxEdep);
  EXPECT_DOUBLE_EQ(*received.minEdep, 0.25 + 5e-5);  // swapped and widened
  EXPECT_DOUBLE_EQ(*received.maxEdep, 0.9 - 5e-5);

  // In keV the widening is half a unit of the boxes' last decimal in keV; a
  // hit shown as 123.4500 keV passes a range of exactly that.
  runConfiguration.unitScale = UnitScale::keV;
  // The unit is changed before this card is built, so its popup takes the limits in keV. Half of
  // the last of four decimals is 0.00005, so the range runs from 123.44995 to 123.45005 keV, and
  // only the hit of 0.12345 MeV falls inside.
  HitsListCard keV(eventHits(), {}, QStringLiteral("Event 3"), nullptr, positions(6), {}, SingleEvent, 3);
  keV.show();
  QTest::mouseClick(keV.filter()->filterBarButton(), Qt::LeftButton);
  FilterSelectionPopup* keVPopup = keV.filter()->selectionPopup();
  keVPopup->energyEnabled()->setChecked(true);
  keVPopup->minimumBox()->setValue(123.45);
  keVPopup->maximumBox()->setValue(123.45);
  QTest::mouseClick(keVPopup->applyButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(keV.countLine()->text(), QStringLiteral("1 hits selected"));
}

TEST_F(HitsListCardTest, PopupClosesOnAPressOutsideOnly)
{
  HitsListCard card(eventHits(), {}, QStringLiteral("Event 3"), nullptr, positions(6), {}, SingleEvent, 3);
  card.resize(400, 400);
  card.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
  QTest::mouseClick(card.filter()->filterBarButton(), Qt::LeftButton);
  FilterSelectionPopup* popup = card.filter()->selectionPopup();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
  // The popup's top left corner sits at the bottom left corner of the filter bar, in screen
  // coordinates.
  EXPECT_EQ(popup->pos(), card.filter()->mapToGlobal(QPoint(0, card.filter()->height())));

  QTest::mouseClick(popup->pdgEnabled(), Qt::LeftButton);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_TRUE(popup->pdgEnabled()->isChecked());

  // "Clear" lies outside the popup: the press closes the popup and clears nothing.
  QSignalSpy published(&card, &HitsListCard::requestToShowHits);
  PrimaryButton* clear = card.filter()->clearFilterButton();
  // The test makes sense only if the popup doesn't cover the button, since a press on a covered
  // spot would count as inside.
  ASSERT_FALSE(popup->geometry().contains(clear->mapToGlobal(clear->rect().center())));
  QTest::mouseClick(clear, Qt::LeftButton);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(published.size(), 0);
}

TEST_F(HitsListCardTest, Screenshots)
{
  std::vector<EventHit> hits;
  // Every third hit is a photon (code 22). From 0 to 399 that is 134 hits, which leaves 400 - 134
  // = 266 electrons for the filter below. Tracks run from 1 to 7, and only track 1 has parent 0.
  for (int i = 0; i < 400; ++i) {
    EventHit hit = makeHit(3, 1 + i % 7, i % 7 == 0 ? 0 : 1, i % 3 == 0 ? 22 : 11, 0.001 * (i % 50 + 1), 0, 2,
                           i % 3 == 0 ? 13 : 2);
    // The remainder keeps the hue between 0 and 359, the range that fromHsv accepts.
    hit.color = QColor::fromHsv((i * 7) % 360, 200, 230);
    hits.push_back(hit);
  }
  HitsListCard card(hits, {}, QStringLiteral("Event 3"), nullptr, positions(hits.size()), {}, SingleEvent, 3);
  card.resize(420, 560);
  card.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
  filterByPdg(card, QStringLiteral("e\u207b (PDG 11)"));
  EXPECT_EQ(card.countLine()->text(), QStringLiteral("266 hits selected"));
  // Gives the event loop a moment to paint the filtered rows before the picture is taken.
  QTest::qWait(20);
  EXPECT_TRUE(saveScreenshot(&card, QStringLiteral("hits_list_filtered.png")));

  QTest::mouseClick(card.filter()->filterBarButton(), Qt::LeftButton);
  FilterSelectionPopup* popup = card.filter()->selectionPopup();
  popup->energyEnabled()->setChecked(true);
  // The popup is fitted to its contents once the energy group is switched on, so the picture shows
  // it at that size.
  popup->adjustSize();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
  EXPECT_TRUE(saveScreenshot(popup, QStringLiteral("filter_popup.png")));
  popup->close();
}

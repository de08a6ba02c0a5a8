/*
 * Checks how a filter state selects hits and how it puts itself into words. The selection tests
 * run applyFilterState on one fixed list of hits and compare the kept hits and their indices with
 * positions in that list. The text tests fill a state and read its short summary and its longer
 * description. Energy bounds are held in MeV, while the description follows the unit in the global
 * run configuration, so the fixture puts that unit back after each test.
 */
#include "FilterState.h"
#include "InspectionTestSupport.h"
#include "RunConfiguration.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Twelve hits over three events, two particles, three volumes and a few
// processes; the index of each hit in its event is 10 + its position.
std::vector<EventHit> sampleHits()
{
  return {
    makeHit(0, 1, 0, 22, 0.5, 0, 2, 13),   makeHit(0, 2, 1, 11, 0.1, 1, 2, 2),
    makeHit(0, 2, 1, 11, 0.25, 1, 2, 2),   makeHit(0, 3, 2, 11, 1.0, 2, 2, 3),
    makeHit(1, 1, 0, 22, 2.0, 0, 2, 12),   makeHit(1, 4, 1, 11, 0.0, 0, 1, 91),
    makeHit(1, 5, 4, -11, 0.75, 2, 2, 5),  makeHit(2, 1, 0, 22, 0.3, 1, 2, 13),
    makeHit(2, 6, 1, 11, 0.3, 1, 2, 2),    makeHit(2, 7, 6, 11, 0.05, 2, 2, 3),
    makeHit(2, 8, 1, 11, 1.5, 0, 2, 2),    makeHit(2, 9, 0, 22, 0.9, 2, 2, 13),
  };
}

// Starting at 10 keeps an index distinct from the position it belongs to, so returning the
// position by mistake would be noticed.
std::vector<std::size_t> sampleIndices(std::size_t count)
{
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < count; ++i)
    indices.push_back(10 + i);
  return indices;
}

// The unit scale is global and would otherwise leak from the keV check into later tests.
class FilterStateTest : public testing::Test
{
protected:
  void SetUp() override { defineTestParticles(); }
  void TearDown() override { runConfiguration.unitScale = UnitScale::MeV; }
};

} // namespace

// Each case fills an empty state through its setter. Values within one criterion widen the
// selection, while a further criterion narrows it.
TEST_F(FilterStateTest, CriteriaCombineWithAndValuesWithOr)
{
  struct Case
  {
    const char* name;
    std::function<void(FilterState&)> set;
    std::vector<std::size_t> kept;  // positions in sampleHits
  };
  const std::vector<Case> cases = {
    {"empty state keeps everything", [](FilterState&) {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"pdg", [](FilterState& s) { s.pdg = {22}; }, {0, 4, 7, 11}},
    {"negative pdg", [](FilterState& s) { s.pdg = {-11}; }, {6}},
    {"bounds are inclusive", [](FilterState& s) { s.minEdep = 0.25; s.maxEdep = 0.75; }, {0, 2, 6, 7, 8}},
    {"only a lower bound", [](FilterState& s) { s.minEdep = 1.0; }, {3, 4, 10}},
    {"only an upper bound keeps zero deposits", [](FilterState& s) { s.maxEdep = 0.1; }, {1, 5, 9}},
    {"volume", [](FilterState& s) { s.volumeIDs = {2}; }, {3, 6, 9, 11}},
    {"tracks", [](FilterState& s) { s.trackIDs = {2, 6}; }, {1, 2, 8}},
    {"parent 0 keeps primaries", [](FilterState& s) { s.parentIDs = {0}; }, {0, 4, 7, 11}},
    {"process needs type and subtype", [](FilterState& s) { s.processes = {{2, 3}}; }, {3, 9}},
    {"process of another subtype", [](FilterState& s) { s.processes = {{2, 4}}; }, {}},
    {"events", [](FilterState& s) { s.eventIDs = {1}; }, {4, 5, 6}},
    {"and across criteria",
     [](FilterState& s) {
       // Electrons are at positions 1, 2, 3, 5, 8, 9 and 10. The events drop 5, which is in event
       // 1, and the lower bound drops 1 (0.1 MeV) and 9 (0.05 MeV), which leaves 2, 3, 8 and 10.
       s.pdg = {11};
       s.eventIDs = {0, 2};
       s.minEdep = 0.2;
     },
     {2, 3, 8, 10}},
    {"nothing matches", [](FilterState& s) { s.pdg = {22}; s.volumeIDs = {2}; s.eventIDs = {0}; }, {}},
  };

  const std::vector<EventHit> hits = sampleHits();
  const std::vector<std::size_t> indices = sampleIndices(hits.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilterState state;
    c.set(state);
    const FilterResult result = applyFilterState(state, hits, indices);
    // Both lists must have the expected length before the loop indexes into them.
    ASSERT_EQ(result.hits.size(), c.kept.size());
    ASSERT_EQ(result.hitIndices.size(), c.kept.size());
    for (std::size_t i = 0; i < c.kept.size(); ++i) {
      EXPECT_EQ(result.hitIndices[i], 10 + c.kept[i]);
      // The track ID alone is not enough: positions 1 and 2 are both track 2 of event 0 and differ
      // in their deposits.
      EXPECT_EQ(result.hits[i].trackID, hits[c.kept[i]].trackID);
      EXPECT_EQ(result.hits[i].energyDeposited, hits[c.kept[i]].energyDeposited);
    }
  }
}

TEST_F(FilterStateTest, ShortIndexListFallsBackToPositions)
{
  const std::vector<EventHit> hits = sampleHits();
  FilterState state;
  state.pdg = {22};
  // Gammas are at positions 0, 4, 7 and 11, but the index list covers positions 0 and 1 alone.
  // Position 0 takes its index 100 and the others use their own position, so the fallback works
  // hit by hit and not for the list as a whole.
  const FilterResult result = applyFilterState(state, hits, {100, 101});
  EXPECT_EQ(result.hitIndices, (std::vector<std::size_t>{100, 4, 7, 11}));
}

TEST_F(FilterStateTest, SummaryNamesTheActiveCategories)
{
  FilterState state;
  EXPECT_EQ(state.summaryText(), QStringLiteral("No filters applied"));
  EXPECT_TRUE(state.describe().isEmpty());
  EXPECT_FALSE(state.isActive());

  // One bound is enough to make the state active, and a single category gets the singular wording.
  state.minEdep = 0.1;
  EXPECT_TRUE(state.isActive());
  EXPECT_EQ(state.summaryText(), QStringLiteral("Filter applied: Edep"));

  FilterState pdgAndEvent;
  pdgAndEvent.pdg = {11};
  pdgAndEvent.eventIDs = {3};
  EXPECT_EQ(pdgAndEvent.summaryText(), QStringLiteral("Filters applied: PDG  \u21e8 Event"));

  // One criterion from each category, where the parent filter alone is enough to bring up
  // Genealogy.
  FilterState all;
  all.pdg = {11};
  all.maxEdep = 1.0;
  all.volumeIDs = {0};
  all.parentIDs = {0};
  all.processes = {{2, 2}};
  all.eventIDs = {0};
  EXPECT_EQ(all.summaryText(),
            QStringLiteral("Filters applied: PDG  \u21e8 Edep  \u21e8 Volume  \u21e8 Genealogy  \u21e8 Process  \u21e8 Event"));
}

TEST_F(FilterStateTest, DescriptionSpellsOutEachCriterion)
{
  struct Case
  {
    std::function<void(FilterState&)> set;
    QString text;
  };
  // Lists come out in sorted order whatever order they were given in: 10, 2, 3, 4, 5 becomes 2, 3,
  // 4, 5, 10. Five events are still listed, six are just counted. Energies have two decimals, so a
  // lower bound of 0.0015 MeV reads 0.00 here. Without a grid volumes 0 and 1 are both called
  // Detector.
  const std::vector<Case> cases = {
    {[](FilterState& s) { s.pdg = {22, 11, -11}; }, QStringLiteral("PDG: e\u207a, e\u207b, gamma")},
    {[](FilterState& s) { s.minEdep = 0.0015; s.maxEdep = 0.25; }, QStringLiteral("Edep: 0.00\u20130.25 MeV")},
    {[](FilterState& s) { s.minEdep = 1.5; }, QStringLiteral("Edep: > 1.50 MeV")},
    {[](FilterState& s) { s.maxEdep = 2.0; }, QStringLiteral("Edep: < 2.00 MeV")},
    {[](FilterState& s) { s.volumeIDs = {0}; }, QStringLiteral("Volume: Detector")},
    {[](FilterState& s) { s.volumeIDs = {0, 1}; }, QStringLiteral("Volumes: Detector, Detector")},
    {[](FilterState& s) { s.trackIDs = {1, 2}; }, QStringLiteral("Tracks: 2 tracks")},
    {[](FilterState& s) { s.trackIDs = {4}; }, QStringLiteral("Track: 1 track")},
    {[](FilterState& s) { s.parentIDs = {0, 1}; }, QStringLiteral("Track: 2 parents")},
    {[](FilterState& s) { s.trackIDs = {1, 2, 3}; s.parentIDs = {0}; }, QStringLiteral("Tracks: 3 tracks + 1 parent")},
    {[](FilterState& s) { s.processes = {{2, 13}}; }, QStringLiteral("Process: Compton scattering")},
    {[](FilterState& s) { s.processes = {{2, 3}, {2, 2}}; }, QStringLiteral("Processes: Ionisation + Bremsstrahlung")},
    {[](FilterState& s) { s.eventIDs = {7}; }, QStringLiteral("Event ID: 7")},
    {[](FilterState& s) { s.eventIDs = {10, 2, 3, 4, 5}; }, QStringLiteral("Event IDs: 2, 3, 4, 5, 10")},
    {[](FilterState& s) { s.eventIDs = {1, 2, 3, 4, 5, 6}; }, QStringLiteral("Event IDs: 6 events")},
    {[](FilterState& s) { s.pdg = {22}; s.eventIDs = {1}; }, QStringLiteral("PDG: gamma, Event ID: 1")},
  };
  for (const Case& c : cases) {
    FilterState state;
    c.set(state);
    EXPECT_EQ(state.describe(), c.text);
  }

  // Bounds are kept in MeV and shown in the configured unit.
  runConfiguration.unitScale = UnitScale::keV;
  // 0.0015 MeV is 1.5 keV, so the bound that rounds to 0.00 in MeV is readable in the smaller
  // unit.
  FilterState keV;
  keV.minEdep = 0.0015;
  EXPECT_EQ(keV.describe(), QStringLiteral("Edep: > 1.50 keV"));
}

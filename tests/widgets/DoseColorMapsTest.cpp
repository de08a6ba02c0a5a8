/*
 * Pins down the dose colour tables of ThemeManager: their lengths, chosen colours, the lookup of a
 * value, and the fallback for unknown types. The expected data sits in mapCases, and the lookup
 * tests compare against the tables themselves, so they check only the choice of index. Two tests
 * change the global selectedDoseColor and put it back at their end.
 */
#include "ThemeManager.h"

#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

struct MapCase {
  DoseColor::Type type;
  int size;
  // Pairs of table index and expected colour.
  std::vector<std::pair<int, QColor>> anchors;
};

// Built once, on the first call. Apart from Jet, each map is checked at its first two and last two
// entries and near the quarter points; Jet has only its ends here, as its middle has a test of its
// own.
const std::vector<MapCase>& mapCases()
{
  static const std::vector<MapCase> cases = {
    {DoseColor::Viridis, 223,
     {{0, {68, 1, 84}}, {1, {68, 2, 86}}, {55, {56, 72, 129}}, {111, {22, 124, 126}},
      {167, {101, 175, 88}}, {221, {247, 220, 27}}, {222, {250, 221, 26}}}},
    {DoseColor::Inferno, 178,
     {{0, {0, 0, 4}}, {1, {0, 0, 5}}, {44, {62, 12, 96}}, {89, {152, 20, 106}},
      {133, {238, 125, 39}}, {176, {255, 252, 64}}, {177, {255, 255, 68}}}},
    {DoseColor::Plasma, 179,
     {{0, {13, 8, 135}}, {1, {16, 7, 136}}, {44, {145, 9, 175}}, {89, {254, 77, 187}},
      {134, {255, 167, 136}}, {177, {255, 253, 72}}, {178, {255, 255, 70}}}},
    {DoseColor::Magma, 252,
     {{0, {0, 0, 4}}, {1, {1, 0, 5}}, {63, {60, 8, 103}}, {126, {123, 52, 140}},
      {189, {186, 140, 103}}, {250, {247, 231, 2}}, {251, {248, 233, 0}}}},
    {DoseColor::Cividis, 224,
     {{0, {0, 32, 76}}, {1, {0, 33, 78}}, {56, {0, 88, 180}}, {112, {28, 144, 225}},
      {168, {140, 200, 113}}, {222, {248, 254, 5}}, {223, {250, 255, 3}}}},
    {DoseColor::Grayscale, 256,
     {{0, {0, 0, 0}}, {1, {1, 1, 1}}, {64, {64, 64, 64}}, {128, {128, 128, 128}},
      {192, {192, 192, 192}}, {254, {254, 254, 254}}, {255, {255, 255, 255}}}},
    {DoseColor::Jet, 256,
     {{0, QColor::fromRgbF(0, 0, 0.5)}, {255, QColor::fromRgbF(0.5, 0, 0)}}},
  };
  return cases;
}

ThemeManager* manager()
{
  return ThemeManager::instance();
}

} // namespace

TEST(DoseColorMapsTest, TablesHaveTheirLengthAndReferenceColours)
{
  for (const MapCase& map : mapCases()) {
    SCOPED_TRACE(map.type);
    const QVector<QColor> table = manager()->doseColorTable(map.type);
    // Fatal on purpose: the anchors reach up to the last index, and at() must not be called beyond
    // a table that is too short.
    ASSERT_EQ(table.size(), map.size);
    for (const auto& anchor : map.anchors) {
      SCOPED_TRACE(anchor.first);
      // rgba() compares eight bits per channel, so the finer precision of colours made with
      // fromRgbF makes no difference.
      EXPECT_EQ(table.at(anchor.first).rgba(), anchor.second.rgba());
    }
    // Every map climbs from a dark colour to a bright one, fully opaque.
    EXPECT_LT(qGray(table.first().rgb()), qGray(table.last().rgb()));
    for (const QColor& colour : table)
      EXPECT_EQ(colour.alpha(), 255);
  }
}

TEST(DoseColorMapsTest, JetMiddleIsFullGreen)
{
  const QVector<QColor> jet = manager()->doseColorTable(DoseColor::Jet);
  // The plateau is 64 entries long and symmetric in the 256, as 255 - 96 = 159. The entries on
  // either side of it must already be below full green.
  for (int i = 96; i <= 159; ++i)
    EXPECT_EQ(jet.at(i).greenF(), 1.0) << i;
  EXPECT_LT(jet.at(95).greenF(), 1.0);
  EXPECT_LT(jet.at(160).greenF(), 1.0);
}

TEST(DoseColorMapsTest, LookupIndexesWithoutInterpolation)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    DoseColor::Type type;
    double x;
    int entry;
  };
  // The entry is x * (size - 1) rounded down and held to the table: Viridis at 0.5 gives 222 * 0.5
  // = 111, Grayscale 255 * 0.5 = 127.5 and so 127, Magma 251 * 0.25 = 62.75 and so 62. Just below
  // 1, Viridis still gives 221. The largest double has to be limited before it becomes an integer,
  // since converting it directly is undefined.
  const Case cases[] = {
    {DoseColor::Viridis, 0.0, 0},
    {DoseColor::Viridis, 0.5, 111},
    {DoseColor::Viridis, std::nextafter(1.0, 0.0), 221},
    {DoseColor::Viridis, 1.0, 222},
    {DoseColor::Viridis, 7.5, 222},
    {DoseColor::Viridis, -0.25, 0},
    {DoseColor::Grayscale, 0.5, 127},
    {DoseColor::Inferno, 1.0, 177},
    {DoseColor::Magma, 0.25, 62},
    // Values that are not finite numbers never leave the table.
    {DoseColor::Plasma, nan, 0},
    {DoseColor::Plasma, -nan, 0},
    {DoseColor::Plasma, inf, 178},
    {DoseColor::Plasma, -inf, 0},
    {DoseColor::Cividis, std::numeric_limits<double>::max(), 223},
    {DoseColor::Cividis, std::numeric_limits<double>::denorm_min(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " x=" << c.x);
    const QVector<QColor> table = manager()->doseColorTable(c.type);
    EXPECT_EQ(manager()->doseColorLookup(c.type, c.x), table.at(c.entry));
  }
}

TEST(DoseColorMapsTest, TypesOutsideTheMapsGiveViridis)
{
  const QVector<QColor> viridis = manager()->doseColorTable(DoseColor::Viridis);
  const int savedSelection = selectedDoseColor;
  // Each value goes in by both routes, as an argument and as the global selection, and both must
  // end at the Viridis table.
  for (const int value : {7, 9, -1}) {
    SCOPED_TRACE(value);
    const auto type = static_cast<DoseColor::Type>(value);
    EXPECT_EQ(manager()->doseColorTable(type), viridis);
    EXPECT_EQ(manager()->doseColorLookup(type, 0.5), viridis.at(111));
    selectedDoseColor = value;
    EXPECT_EQ(manager()->currentDoseColorTable(), viridis);
  }
  // The checks above do not end the test when they fail, so the selection is restored even then
  // and later tests are not affected.
  selectedDoseColor = savedSelection;
}

TEST(DoseColorMapsTest, CurrentTableFollowsTheSelectionAndIsShared)
{
  const int savedSelection = selectedDoseColor;
  selectedDoseColor = DoseColor::Magma;
  const QVector<QColor> current = manager()->currentDoseColorTable();
  // Both vectors are const and compared through constData(), because data() on a shared QVector
  // would detach it and give a copy with another address.
  const QVector<QColor> magma = manager()->doseColorTable(DoseColor::Magma);
  EXPECT_EQ(current.size(), 252);
  // Callers get the one table, not copies of it.
  EXPECT_EQ(current.constData(), magma.constData());
  selectedDoseColor = savedSelection;
}

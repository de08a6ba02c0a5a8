/*
 * Checks the control that edits three counts and draws them as a block of cubes. Values enter
 * through setValue() or through typing into the fields found by object name, and leave through
 * vectorChanged, which a signal spy records. The drawing is judged by exact pixel colours in the
 * glyph's image, and its scaling separately through the static glyphLayout(), which needs no
 * widget.
 */
#include "KitTestSupport.h"
#include "TavoGridControl.h"
#include "ThemeStyleSheets.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

using TavoGridControlTest = ThemedWidgetTest;

QLineEdit* field(QWidget& control, const char* name)
{
  return control.findChild<QLineEdit*>(QString::fromLatin1(name));
}

QWidget* glyphArea(TavoGridControl& control)
{
  // The drawing area is recognised by its fixed size of 100 x 90 among the direct children;
  // changing that size makes this return null.
  for (QWidget* child : control.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child->size() == QSize(100, 90))
      return child;
  return nullptr;
}

int countPixels(const QImage& image, const QColor& colour)
{
  int count = 0;
  // Tolerance 0 counts fully covered pixels and leaves out the blended ones along antialiased
  // edges.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += near(image.pixelColor(x, y), colour, 0) ? 1 : 0;
  return count;
}

} // namespace

TEST_F(TavoGridControlTest, NewControlShowsOneCubeAndEmitsNothing)
{
  TavoGridControl control;
  QSignalSpy spy(&control, &TavoGridControl::vectorChanged);
  EXPECT_EQ(control.size(), QSize(170, 100));
  for (const char* name : {"xEdit", "yEdit", "zEdit"})
    EXPECT_EQ(field(control, name)->text(), QStringLiteral("1")) << name;

  QWidget* glyph = glyphArea(control);
  ASSERT_NE(glyph, nullptr);
  // One cube of size 81 centred at (49, 44): right face Secondary, left face
  // Secondary under Primary at alpha 50, outside the hexagon untouched.
  const QImage image = grabImage(*glyph);
  // This point lies on the right face, away from the edges, so the colour must match exactly.
  EXPECT_TRUE(colourIs(pixel(image, 70, 44), secondary(), 0));
  // Alpha 50 of 255 leaves 205 parts of Secondary. In the default theme each channel is 10 * 50 /
  // 255 + 229 * 205 / 255 = 1 + 184 = 185. Each division rounds down, which the default tolerance
  // absorbs.
  const QColor shade = QColor(primary().red() * 50 / 255 + secondary().red() * 205 / 255,
                              primary().green() * 50 / 255 + secondary().green() * 205 / 255,
                              primary().blue() * 50 / 255 + secondary().blue() * 205 / 255);
  EXPECT_TRUE(colourIs(pixel(image, 28, 44), shade));
  EXPECT_NE(pixel(image, 2, 2), secondary());
  EXPECT_NE(pixel(image, 97, 2), secondary());
  EXPECT_NE(pixel(image, 49, 2), secondary()); // the top corner is at y = 4
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(TavoGridControlTest, EditsEmitTheCountsAndRedrawTheGlyph)
{
  TavoGridControl control;
  QSignalSpy spy(&control, &TavoGridControl::vectorChanged);
  QWidget* glyph = glyphArea(control);
  const int oneCube = countPixels(grabImage(*glyph), secondary());

  control.setValue(G4ThreeVector(4, 3, 2));
  // All three fields move away from their initial 1, and one call yields three signals; the last
  // one carries the complete vector.
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.last().at(0).value<G4ThreeVector>(), G4ThreeVector(4, 3, 2));
  // Setting the values already shown must not signal again.
  control.setValue(G4ThreeVector(4, 3, 2));
  EXPECT_EQ(spy.count(), 3);
  EXPECT_NE(countPixels(grabImage(*glyph), secondary()), oneCube);

  // An emptied field emits nothing and clears the glyph.
  spy.clear();
  field(control, "yEdit")->clear();
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(countPixels(grabImage(*glyph), secondary()), 0);

  // A typed intermediate 0 goes out as it reads; the glyph stays empty.
  QTest::keyClicks(field(control, "yEdit"), "0");
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.last().at(0).value<G4ThreeVector>(), G4ThreeVector(4, 0, 2));
  EXPECT_EQ(countPixels(grabImage(*glyph), secondary()), 0);
  // The digit is appended to the 0 already typed. The text stays "07" while the emitted count is
  // 7, so the field is not rewritten during typing.
  QTest::keyClicks(field(control, "yEdit"), "7");
  EXPECT_EQ(field(control, "yEdit")->text(), QStringLiteral("07"));
  EXPECT_EQ(spy.last().at(0).value<G4ThreeVector>(), G4ThreeVector(4, 7, 2));
}

TEST_F(TavoGridControlTest, GlyphShowsAtMost22CubesPerAxisAtAFittingSize)
{
  // QRect::center() of this area is (99 / 2, 89 / 2), rounded down to (49, 44), the offset
  // expected for a single cube below.
  const QRect area(0, 0, 100, 90);
  const struct
  {
    int nx, ny, nz;
    int cx, cy, cz;
    int size;
  } cases[] = {
    {1, 1, 1, 1, 1, 1, 81},      // min(0.9 x 100 / 1, 0.9 x 90 / 1)
    {500, 1, 1, 22, 1, 1, 8},    // min(100 / 11.5, 90 / 6.25)
    {30, 1, 1, 22, 1, 1, 8},
    {100, 100, 100, 22, 22, 22, 4}, // min(100 / 22, 90 / 22)
    {15, 15, 15, 15, 15, 15, 6},  // 0.9 x 90 / 15 = 5.4, raised to 6
    {16, 16, 16, 16, 16, 16, 5},  // no lower bound from 16 on
    {0, 3, 3, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Counts above 22 are cut before the size is worked out: 500 becomes 22, and 100 / 11.5 = 8.7
    // is cut to 8. A zero on one axis empties the whole layout, so {0, 3, 3} gives zeros
    // throughout.
    const TavoGridControl::GlyphLayout layout = TavoGridControl::glyphLayout(c.nx, c.ny, c.nz, area);
    EXPECT_EQ(layout.nx, c.cx) << c.nx << " " << c.ny << " " << c.nz;
    EXPECT_EQ(layout.ny, c.cy) << c.nx << " " << c.ny << " " << c.nz;
    EXPECT_EQ(layout.nz, c.cz) << c.nx << " " << c.ny << " " << c.nz;
    EXPECT_EQ(layout.cubeSize, c.size) << c.nx << " " << c.ny << " " << c.nz;
  }
  // A single cube is centred: its centre is the middle of the area.
  EXPECT_EQ(TavoGridControl::glyphLayout(1, 1, 1, area).offset, QPoint(49, 44));
}

TEST_F(TavoGridControlTest, ThemeChangeRecoloursCubesAndFields)
{
  TavoGridControl control;
  // The control already exists at this point, so the new colours can only appear if it reacts to
  // the theme change.
  ThemeManager::instance()->setTheme(9); // Neon City
  EXPECT_TRUE(colourIs(pixel(grabImage(*glyphArea(control)), 70, 44), QColor("#46db5f"), 0));
  for (const char* name : {"xEdit", "yEdit", "zEdit"})
    EXPECT_EQ(field(control, name)->styleSheet(), ThemeStyleSheets::lineEdit()) << name;
}

/*
 * Checks how the themed check box paints itself, mostly by counting and probing pixels.
 * ProbeCheckBox opens up the style's geometry, so that positions are taken from the running style
 * and not written down as fixed numbers. CheckBoxOnPage places the box on a blue page, a colour
 * that sets it apart from the theme colours under test. Each painting test grabs the page, not the
 * box, to have that background in the image.
 */
#include "KitTestSupport.h"
#include "TavoCheckBox.h"

#include <QStyle>
#include <QStyleOptionButton>

namespace {

using TavoCheckBoxTest = ThemedWidgetTest;

// Exposes the style geometry the box paints into.
class ProbeCheckBox : public TavoCheckBox
{
public:
  using TavoCheckBox::TavoCheckBox;
  QRect styleRect(QStyle::SubElement element)
  {
    // initStyleOption() is protected in QCheckBox, which is why a subclass is needed to ask for
    // the rectangles.
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(element, &option, this);
  }
};

// On an opaque page, as the box never fills its own background.
struct CheckBoxOnPage
{
  QWidget page;
  ProbeCheckBox* box;
  explicit CheckBoxOnPage(const QString& text)
  {
    page.setStyleSheet(QStringLiteral("background-color: #0000ff;"));
    box = new ProbeCheckBox(text, &page);
    // No layout manages the box, so page and box are both sized by hand; the page's image then
    // covers exactly the box.
    page.resize(box->sizeHint());
    box->resize(box->sizeHint());
  }
};

int leftmostPixelOf(const QImage& image, const QColor& colour, int fromX)
{
  // Goes column by column, so the first hit has the smallest x. The tolerance of 60 lets
  // antialiased text edges count; -1 means no match.
  for (int x = fromX; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (near(image.pixelColor(x, y), colour, 60))
        return x;
  return -1;
}

int countPixelsNear(const QImage& image, const QRect& area, const QColor& colour)
{
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      count += near(image.pixelColor(x, y), colour, 24) ? 1 : 0;
  return count;
}

} // namespace

TEST_F(TavoCheckBoxTest, IndicatorIsAPrimarySquareWithSecondaryBorderAndTertiaryTickWhenChecked)
{
  CheckBoxOnPage fixture(QString{});
  const QRect indicator = fixture.box->styleRect(QStyle::SE_CheckBoxIndicator);
  ASSERT_GE(indicator.width(), 10);
  const QPoint centre = indicator.center();

  const QImage unchecked = grabImage(fixture.page);
  EXPECT_TRUE(colourIs(pixel(unchecked, centre.x(), centre.y()), primary()));
  // One pixel inside the left edge lies on the border, whose antialiased line blends with its
  // surroundings, hence the wide tolerance.
  EXPECT_TRUE(colourIs(pixel(unchecked, indicator.left() + 1, centre.y()), secondary(), 40));
  // Outside the indicator the page shows through.
  EXPECT_TRUE(colourIs(pixel(unchecked, indicator.right() + 3, centre.y()), QColor(0, 0, 255)));

  fixture.box->setChecked(true);
  const QImage checked = grabImage(fixture.page);
  // The tick is filled in Tertiary, around its lowest point at 0.4 W.
  EXPECT_EQ(countPixelsNear(unchecked, indicator, tertiary()), 0);
  EXPECT_GE(countPixelsNear(checked, indicator, tertiary()), 6);
  // The lower half of the indicator between about 0.2 and 0.5 of its width. For a width and height
  // of 13 this starts 2 pixels from the left and is 3 wide and 6 high.
  const QRect lowerLeft(indicator.left() + int(0.2 * indicator.width()), indicator.center().y(),
                        int(0.3 * indicator.width()), indicator.height() / 2);
  EXPECT_GE(countPixelsNear(checked, lowerLeft, tertiary()), 2);
}

TEST_F(TavoCheckBoxTest, DisabledBoxPaintsInTheSameColours)
{
  CheckBoxOnPage enabled(QStringLiteral("Auto"));
  CheckBoxOnPage disabled(QStringLiteral("Auto"));
  enabled.box->setChecked(true);
  disabled.box->setChecked(true);
  disabled.box->setEnabled(false);
  // Both boxes have the same text and size, so the images can be compared pixel for pixel.
  EXPECT_EQ(grabImage(enabled.page), grabImage(disabled.page));
}

TEST_F(TavoCheckBoxTest, LabelStartsFivePixelsRightOfTheStylesPlace)
{
  CheckBoxOnPage fixture(QStringLiteral("|||"));
  const QRect label = fixture.box->styleRect(QStyle::SE_CheckBoxContents);
  const QImage image = grabImage(fixture.page);
  // The search begins right of the indicator because its border is painted in Secondary too and
  // would be found before the text.
  const int firstTextPixel = leftmostPixelOf(image, secondary(), fixture.box->styleRect(QStyle::SE_CheckBoxIndicator).right() + 2);
  EXPECT_GE(firstTextPixel, label.left() + 5);
  EXPECT_LE(firstTextPixel, label.left() + 5 + 2);
}

TEST_F(TavoCheckBoxTest, SizeHintIsFourPixelsLargerThanAPlainCheckBox)
{
  TavoCheckBox box(QStringLiteral("Navigate to results"));
  QCheckBox plain(QStringLiteral("Navigate to results"));
  // With the same style sheet on both, font and padding rules cannot account for a difference in
  // size.
  plain.setStyleSheet(box.styleSheet());
  EXPECT_EQ(box.sizeHint(), plain.sizeHint() + QSize(4, 4));
}

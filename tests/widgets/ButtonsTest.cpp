/*
 * Checks the push buttons and their icons by style sheet text, palette and single pixels. The
 * expected pixel positions follow from the icon geometry worked out in the tests, so a change to
 * an icon's proportions has to be carried over to those numbers. Icons are tested twice: on real
 * buttons through grabImage, and alone through paintIcon, whose transparent image lets paintedArea
 * measure what was drawn. Theme colours are read at the time of each check, except where a test
 * names fixed values.
 */
#include "AuxilliaryButton.h"
#include "ButtonIconPainter.h"
#include "KitTestSupport.h"
#include "PrimaryButton.h"

#include <QPainter>
#include <QPushButton>

namespace {

using ButtonsTest = ThemedWidgetTest;

// Paints one icon with a painter bound to a bare widget of the given size.
QImage paintIcon(int width, int height, ButtonIcon icon, const QColor& colour)
{
  QWidget owner;
  owner.resize(width, height);
  QImage image(width, height, QImage::Format_ARGB32);
  // A new QImage has undefined contents, and paintedArea takes each pixel that is not fully
  // transparent as painted.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  ButtonIconPainter(&owner).paint(painter, icon, colour);
  return image;
}

// The smallest rectangle around the painted pixels: pixels (3, 4) and (5, 9) give QRect(3, 4, 3,
// 6). With nothing painted it stays empty, since uniting with a null rectangle returns the other
// one.
QRect paintedArea(const QImage& image)
{
  QRect area;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0)
        area |= QRect(x, y, 1, 1);
  return area;
}

} // namespace

TEST_F(ButtonsTest, PrimaryButtonWithoutIconPaintsLikeTheStyledPushButton)
{
  PrimaryButton button(QStringLiteral("Run"));
  QPushButton plain(QStringLiteral("Run"));
  plain.setAutoFillBackground(true);
  plain.setFlat(true);
  // The plain button borrows the same sheet, so equal images show that without an icon nothing
  // extra is painted over the style.
  plain.setStyleSheet(button.styleSheet());
  button.resize(120, 40);
  plain.resize(120, 40);
  EXPECT_EQ(grabImage(button), grabImage(plain));

  EXPECT_TRUE(button.styleSheet().contains(QStringLiteral("padding: 10px;")));
  // Pixel (2, 2) lies in the padding near the corner, where the label cannot cover the background.
  EXPECT_TRUE(colourIs(pixel(grabImage(button), 2, 2), secondary()));
  button.setAccent();
  EXPECT_TRUE(colourIs(pixel(grabImage(button), 2, 2), tertiary()));
  button.disablePadding();
  EXPECT_FALSE(button.styleSheet().contains(QStringLiteral("padding")));
}

TEST_F(ButtonsTest, PrimaryButtonStyleSheetCarriesEveryStateColour)
{
  PrimaryButton button;
  const QString sheet = button.styleSheet();
  // A percent sign left over would be a placeholder that never got its colour. In the eight-digit
  // colours the first pair is the alpha: #80e5e5e5 is #e5e5e5 at 0x80 = 128.
  EXPECT_FALSE(sheet.contains(QLatin1Char('%')));
  // Classic Black: text Primary, disabled colours at alpha 128, hover Tertiary at 128.
  for (const char* part : {"color: #0a0a0a;", "background-color: #e5e5e5;", "background-color: #10b981;",
                           "background-color: #7acfb3;", "background-color: #80e5e5e5;", "color: #800a0a0a;",
                           "background-color: #8010b981;"})
    EXPECT_TRUE(sheet.contains(QLatin1String(part))) << part;
}

TEST_F(ButtonsTest, IconIsDrawnInPrimaryOneStepInAndDimmedWhenDisabled)
{
  // On an opaque page, as in the program: the disabled colours are translucent.
  QWidget page;
  page.setStyleSheet(QStringLiteral("background-color: #0000ff;"));
  page.resize(40, 40);
  auto* button = new PrimaryButton(&page);
  button->resize(40, 40);
  EXPECT_TRUE(colourIs(pixel(grabImage(page), 20, 20), secondary())); // no icon yet
  button->setIconId(ButtonIcon::Plus);
  // a = 24 about (19, 19), moved by (1, 1): the bars cover x 17..22 and y 18..23.
  const QImage enabled = grabImage(page);
  // The upright bar covers y 8..31, so each pair tests one edge: x = 16 is just left of the bar,
  // and y = 32 is just below its last row.
  EXPECT_TRUE(colourIs(pixel(enabled, 20, 10), primary()));
  EXPECT_TRUE(colourIs(pixel(enabled, 16, 10), secondary()));
  EXPECT_TRUE(colourIs(pixel(enabled, 20, 31), primary()));
  EXPECT_TRUE(colourIs(pixel(enabled, 20, 32), secondary()));

  // Disabled: background Secondary at alpha 128, icon at half opacity over it.
  button->setEnabled(false);
  const QImage disabled = grabImage(page);
  const QColor background = pixel(disabled, 2, 2);
  // The blue page shows through the translucent background, so it must differ from plain
  // Secondary. The icon is then compared with a mix of Primary and this measured background, not
  // of the opaque colour.
  EXPECT_FALSE(near(background, secondary(), 10));
  EXPECT_TRUE(colourIs(pixel(disabled, 20, 10), halfway(primary(), background)));
}

TEST_F(ButtonsTest, AuxilliaryButtonColoursFollowItsScheme)
{
  struct Case
  {
    bool accent;
    bool inverted;
    QColor background;
    QColor icon;
  };
  const Case cases[] = {
    {false, false, primary(), secondary()},
    {false, true, secondary(), primary()},
    {true, false, tertiary(), secondary()},
    {true, true, tertiary(), secondary()},
  };
  // The last two cases expect the same colours: with accent set, inverted has no effect.
  for (const Case& c : cases) {
    AuxilliaryButton button(nullptr, c.accent, c.inverted);
    button.resize(40, 40);
    EXPECT_EQ(button.palette().color(QPalette::Button), c.background);
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), c.icon);
    const QImage image = grabImage(button);
    EXPECT_TRUE(colourIs(pixel(image, 2, 2), c.background)) << c.accent << c.inverted;
    EXPECT_TRUE(colourIs(pixel(image, 19, 19), c.icon)) << c.accent << c.inverted; // Plus at the centre
  }
}

TEST_F(ButtonsTest, ThemeChangeRestylesButtonsWithoutTheirOwner)
{
  // Neither button has a parent, so no owner can pass the new theme on; each has to follow
  // ThemeManager by itself.
  PrimaryButton primaryButton;
  AuxilliaryButton auxButton(nullptr, false, false);
  primaryButton.resize(40, 40);
  auxButton.resize(40, 40);

  ThemeManager::instance()->setTheme(0); // Clean Lab White
  EXPECT_TRUE(colourIs(pixel(grabImage(primaryButton), 2, 2), QColor("#1F1F1F")));
  EXPECT_TRUE(primaryButton.styleSheet().contains(QStringLiteral("color: #ffffff;")));
  const QImage aux = grabImage(auxButton);
  EXPECT_TRUE(colourIs(pixel(aux, 2, 2), QColor("#ffffff")));
  EXPECT_TRUE(colourIs(pixel(aux, 19, 19), QColor("#1F1F1F")));
  EXPECT_TRUE(auxButton.styleSheet().contains(QStringLiteral("border: 2px solid #64ffffff;")));
}

TEST_F(ButtonsTest, IconOutsideTheEnumerationDrawsNothing)
{
  // -1 and 11 are the nearest values on either side of the valid range 0 to 10, which the second
  // loop goes through in full.
  for (int value : {-1, 11, 1000})
    EXPECT_TRUE(paintedArea(paintIcon(40, 40, static_cast<ButtonIcon>(value), Qt::red)).isEmpty()) << value;
  for (int value = 0; value <= 10; ++value)
    EXPECT_FALSE(paintedArea(paintIcon(40, 40, static_cast<ButtonIcon>(value), Qt::red)).isEmpty()) << value;
}

// Plus has an extent of 0.6 of the shorter side: 24 on a 100 by 40 button and 48 on an 80 by 80
// one.
TEST_F(ButtonsTest, IconsFollowTheButtonSize)
{
  // On a wide button the arrows stay in the top-left square, Plus stays centred.
  const QRect left = paintedArea(paintIcon(100, 40, ButtonIcon::Left, Qt::red));
  // The width is 100, so an arrow placed by the width instead of the height would end well to the
  // right of 40.
  EXPECT_LE(left.right(), 40);
  const QRect plus = paintedArea(paintIcon(100, 40, ButtonIcon::Plus, Qt::red));
  // a = 24 about the integer centre (49, 19): bars 46..51 and 37..60 wide.
  EXPECT_EQ(plus, QRect(37, 7, 24, 24));
  // Settings is centred on the exact centre.
  const QRect gear = paintedArea(paintIcon(100, 40, ButtonIcon::Settings, Qt::red));
  EXPECT_NEAR(gear.center().x(), 50, 1);
  EXPECT_NEAR(gear.center().y(), 20, 1);
  // Rescaled at the next paint.
  EXPECT_EQ(paintedArea(paintIcon(80, 80, ButtonIcon::Plus, Qt::red)).width(), 48);
}

TEST_F(ButtonsTest, FocusIconSwapsRingAndDiscColoursWithTheIconColour)
{
  // s = 40: centre (20, 21); disc radius 7, ring radius 11 with a 2-pixel pen.
  const QImage onInverted = paintIcon(40, 40, ButtonIcon::Focus, primary());
  // Offset (4, 4) from the centre is a distance of about 5.7, inside the disc and clear of the
  // crosshair's arms.
  EXPECT_TRUE(colourIs(pixel(onInverted, 24, 25), secondary()));     // disc
  // Nine pixels below the centre is outside the disc and short of the ring, so only the crosshair
  // can colour it.
  EXPECT_TRUE(colourIs(pixel(onInverted, 20, 30), primary()));       // crosshair
  // Offset (-11, 4) is a distance of about 11.7, within the pen's 10 to 12; the wider tolerance
  // allows for the antialiased edge.
  EXPECT_TRUE(colourIs(pixel(onInverted, 9, 25), primary(), 40));    // ring

  const QImage onPlain = paintIcon(40, 40, ButtonIcon::Focus, secondary());
  EXPECT_TRUE(colourIs(pixel(onPlain, 24, 25), primary()));
  EXPECT_TRUE(colourIs(pixel(onPlain, 20, 30), secondary()));
  EXPECT_TRUE(colourIs(pixel(onPlain, 9, 25), secondary(), 40));
}

#include "KitTestSupport.h"
#include "Screenshots.h"
#include "TavoCheckBox.h"
#include "Theme.h"
#include "ThemeStyleSheets.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

// A checked box or radio button must read as checked on the page: its mark
// stands out from the Primary background in every theme as much as a
// contrast of 3 or the theme's own text does, the light theme (whose
// Tertiary is a pale grey on white) included.
namespace {

using CheckMarksTest = ThemedWidgetTest;

double luminance(const QColor& c)
{
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels inside the indicator, clear of its border, that stand out from the
// Primary colour.
int markPixels(QWidget& page, const QRect& indicator)
{
  const QImage image = grabImage(page);
  const QColor background = ThemeManager::instance()->primary();
  // A little below the text's own contrast: antialiased edges blend.
  const double wanted = std::min(3.0, 0.95 * contrast(ThemeManager::instance()->secondary(), background));
  int count = 0;
  for (int y = indicator.top() + 3; y <= indicator.bottom() - 3; ++y)
    for (int x = indicator.left() + 3; x <= indicator.right() - 3; ++x)
      count += contrast(image.pixelColor(x, y), background) >= wanted ? 1 : 0;
  return count;
}

QRect indicatorOf(QAbstractButton* button, QStyle::SubElement element)
{
  QStyleOptionButton option;
  option.initFrom(button);
  return button->style()->subElementRect(element, &option, button).translated(button->pos());
}

} // namespace

TEST_F(CheckMarksTest, CheckedMarksStandOutFromThePageInEveryTheme)
{
  for (int theme = 0; theme < themeCount; ++theme) {
    SCOPED_TRACE(themeColors(theme).name);
    ThemeManager::instance()->setTheme(theme);
    QWidget page;
    page.setStyleSheet(QStringLiteral("background-color: %1;").arg(ThemeManager::instance()->primary().name()));
    auto* radio = new QRadioButton(QStringLiteral("Use Sensitive Detector"), &page);
    radio->setAutoExclusive(false);
    radio->setStyleSheet(ThemeStyleSheets::radioButton());
    auto* box = new TavoCheckBox(QStringLiteral("Show all"), &page);
    auto* row = new QHBoxLayout(&page);
    row->addWidget(radio);
    row->addWidget(box);
    page.resize(page.sizeHint());
    page.ensurePolished();
    row->activate();
    const QRect radioMark = indicatorOf(radio, QStyle::SE_RadioButtonIndicator);
    const QRect boxMark = indicatorOf(box, QStyle::SE_CheckBoxIndicator);

    EXPECT_EQ(markPixels(page, radioMark), 0);
    EXPECT_EQ(markPixels(page, boxMark), 0);
    radio->setChecked(true);
    box->setChecked(true);
    EXPECT_GE(markPixels(page, radioMark), 4);
    EXPECT_GE(markPixels(page, boxMark), 6);
    if (theme == static_cast<int>(Theme::CleanLabWhite))
      EXPECT_TRUE(saveScreenshot(&page, QStringLiteral("checked-marks-light.png")));
  }
}

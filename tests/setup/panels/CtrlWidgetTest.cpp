/*
 * Checks what settings panels inherit from CtrlWidget: an arrow that folds the content, a parent
 * that can intercept header input, restyling on a theme change and a plain-text title. BarePanel
 * supplies a minimal concrete panel, and HeaderWatcher plays the parent, whose event filter sees a
 * header press before the button acts on it.
 */
#include "CtrlWidget.h"
#include "DoseCtrlsWidget.h"
#include "PanelTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

using CtrlWidgetTest = PanelTest;

class BarePanel : public CtrlWidget
{
public:
  using CtrlWidget::CtrlWidget;
  void loadFromConfig() override {}
  void applyTheme() override
  {
    // Counts the call, then runs the base restyle, which sets the palette and scroll area style
    // that the theme test reads.
    ++themed;
    CtrlWidget::applyTheme();
  }
  int themed = 0;
};

class HeaderWatcher : public QWidget
{
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::MouseButtonPress)
      presses << watched;
    // Returning true ends the delivery of the event, so with swallow set the button never gets the
    // press and cannot click.
    return swallow && event->type() == QEvent::MouseButtonPress;
  }
  QList<QObject*> presses;
  bool swallow = false;
};

} // namespace

TEST_F(CtrlWidgetTest, ArrowCollapsesAndExpandsTheContent)
{
  // Declared before the panel so that the child is destroyed first; a parent going first would
  // delete a child that lives on the stack.
  HeaderWatcher owner;
  BarePanel panel(&owner);
  owner.show();
  EXPECT_FALSE(panel.collapsed);
  EXPECT_EQ(panel.headerButton->text(), "▽");
  EXPECT_TRUE(panel.titleLabel->text().isEmpty());
  EXPECT_TRUE(panel.titleLabel->font().bold());

  QTest::mouseClick(panel.headerButton, Qt::LeftButton);
  EXPECT_TRUE(panel.collapsed);
  EXPECT_EQ(panel.headerButton->text(), "▷");
  EXPECT_FALSE(panel.contentScrollArea->isVisible());

  QTest::mouseClick(panel.headerButton, Qt::LeftButton);
  EXPECT_FALSE(panel.collapsed);
  EXPECT_EQ(panel.headerButton->text(), "▽");
  EXPECT_TRUE(panel.contentScrollArea->isVisible());
  EXPECT_EQ(owner.presses.count(), 2);
}

TEST_F(CtrlWidgetTest, ParentSeesHeaderInputFirstAndCanStopIt)
{
  HeaderWatcher owner;
  owner.swallow = true;
  BarePanel panel(&owner);
  owner.show();
  QTest::mouseClick(panel.headerButton, Qt::LeftButton);
  ASSERT_EQ(owner.presses.count(), 1);
  EXPECT_EQ(owner.presses.first(), panel.headerButton);
  EXPECT_FALSE(panel.collapsed);
}

TEST_F(CtrlWidgetTest, ThemeChangeRunsTheMostDerivedRestyle)
{
  BarePanel panel(nullptr);
  DoseCtrlsWidget dose(nullptr);
  // Only the difference is compared, so earlier restyles do not matter.
  const int before = panel.themed;
  ThemeManager::instance()->setTheme(5);
  EXPECT_EQ(panel.themed, before + 1);
  EXPECT_EQ(panel.palette().color(QPalette::Window), ThemeManager::instance()->primary());
  EXPECT_TRUE(panel.contentScrollArea->styleSheet().contains(ThemeManager::instance()->primary().name()));
  // The dose panel's own override styles its switch from the new theme.
  EXPECT_TRUE(dose.styleSheet().isEmpty());
  EXPECT_TRUE(dose.contentScrollArea->styleSheet().contains(ThemeManager::instance()->primary().name()));
}

TEST_F(CtrlWidgetTest, TitleShowsTypedNamesAsPlainText)
{
  BarePanel panel(nullptr);
  EXPECT_EQ(panel.titleLabel->textFormat(), Qt::PlainText);
}

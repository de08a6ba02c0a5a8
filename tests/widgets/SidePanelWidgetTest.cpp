/*
 * Checks folding and unfolding of a side panel through its public state and its child widgets. A
 * Panel fixture puts the panel into a page that is never shown, adds a line edit as content and
 * looks up the title and button; two expectation helpers then describe the folded and unfolded
 * states. collapse() is expected to act at once, while a click on the button goes through an
 * animation that the tests must wait out.
 */
#include "AuxilliaryButton.h"
#include "KitTestSupport.h"
#include "SidePanelWidget.h"
#include "TavoCheckBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScreen>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace {

using SidePanelWidgetTest = ThemedWidgetTest;

struct Panel
{
  QWidget page;
  SidePanelWidget* panel;
  QLabel* title;
  AuxilliaryButton* button;
  QLineEdit* entry;

  Panel()
  {
    auto* layout = new QHBoxLayout(&page);
    panel = new SidePanelWidget(&page, QStringLiteral("Scene Info:"));
    layout->addWidget(panel);
    entry = new QLineEdit;
    panel->contentLayout->addWidget(entry);
    // Looked up by type, so these take the first label and the first button found in the panel;
    // the first test asserts that both exist.
    title = panel->findChild<QLabel*>();
    button = panel->findChild<AuxilliaryButton*>();
  }

  void expectUnfolded() const
  {
    EXPECT_FALSE(panel->isCollapsed());
    EXPECT_EQ(panel->minimumWidth(), 350);
    EXPECT_EQ(panel->width(), 350);
    // isVisible() would be false for everything here, as the page is never shown; isVisibleTo()
    // tells whether the widget would appear along with the page.
    EXPECT_TRUE(title->isVisibleTo(&page));
    EXPECT_TRUE(entry->isVisibleTo(&page));
    EXPECT_EQ(button->iconId(), ButtonIcon::Left);
    EXPECT_EQ(button->size(), QSize(30, 30));
  }

  void expectFolded() const
  {
    EXPECT_TRUE(panel->isCollapsed());
    EXPECT_EQ(panel->minimumWidth(), 40);
    EXPECT_FALSE(title->isVisibleTo(&page));
    EXPECT_FALSE(entry->isVisibleTo(&page));
    EXPECT_EQ(button->iconId(), ButtonIcon::Right);
    EXPECT_EQ(button->size(), QSize(40, 40));
  }
};

} // namespace

TEST_F(SidePanelWidgetTest, NewPanelIsUnfoldedWithItsTitle)
{
  Panel p;
  ASSERT_NE(p.title, nullptr);
  ASSERT_NE(p.button, nullptr);
  EXPECT_EQ(p.title->text(), QStringLiteral("Scene Info:"));
  EXPECT_TRUE(p.title->font().bold());
  EXPECT_EQ(p.title->font().pointSize(), 16);
  p.expectUnfolded();
  // 80 % of the screen height, cut to a whole number: 1080 gives 864.
  EXPECT_EQ(p.panel->maximumHeight(), int(p.panel->screen()->size().height() * 0.8));
}

TEST_F(SidePanelWidgetTest, CollapseFoldsAtOnceAndOnlyOnce)
{
  Panel p;
  p.panel->collapse();
  p.expectFolded();
  EXPECT_EQ(p.panel->width(), 40);
  EXPECT_EQ(p.panel->findChild<QPropertyAnimation*>(), nullptr);
  // A second call must leave the panel folded, not toggle it back.
  p.panel->collapse();
  p.expectFolded();
}

TEST_F(SidePanelWidgetTest, ToggleButtonFoldsAndUnfoldsKeepingTheContent)
{
  Panel p;
  QTest::keyClicks(p.entry, "kept");

  p.button->click();
  p.expectFolded();
  auto* animation = p.panel->findChild<QPropertyAnimation*>();
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->propertyName(), QByteArray("maximumWidth"));
  EXPECT_EQ(animation->endValue().toInt(), 40);
  EXPECT_EQ(animation->duration(), 200);
  // The animation object disappears from the panel when it has finished, so its absence marks the
  // end; 1000 ms leaves ample room for the 200 ms run. The width is only settled after that.
  EXPECT_TRUE(QTest::qWaitFor([&] { return p.panel->findChild<QPropertyAnimation*>() == nullptr; }, 1000));
  EXPECT_EQ(p.panel->width(), 40);

  p.button->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return p.panel->findChild<QPropertyAnimation*>() == nullptr; }, 1000));
  p.expectUnfolded();
  EXPECT_EQ(p.entry->text(), QStringLiteral("kept"));
}

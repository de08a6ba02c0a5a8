/*
 * Checks the message box in its two shapes: a modal dialog with an OK button, and a frameless
 * toast that leaves by itself or on touch. Modal calls block, so tests either install an exec
 * handler that inspects the box in place of the event loop, or queue an answer that runs inside
 * the loop. Other tests build the box directly and show it without blocking. Toasts are followed
 * through a QPointer, which turns null on deletion and so tells a deleted toast from a hidden one.
 */
#include "KitTestSupport.h"
#include "PrimaryButton.h"
#include "TavoMessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

class TavoMessageBoxTest : public ThemedWidgetTest
{
protected:
  void TearDown() override
  {
    // The handler is static state of the class. Left in place, it would take over the boxes of
    // later tests and hold references to locals that are gone.
    TavoMessageBox::setExecHandler({});
    ThemedWidgetTest::TearDown();
  }
};

// Labels of the box's main layout, top to bottom.
QVector<QLabel*> labelsOf(const TavoMessageBox& box)
{
  QVector<QLabel*> labels;
  // itemAt(i)->widget() is null for nested layouts such as the button row; qobject_cast passes the
  // null on and the entry is skipped. An icon, if there is one, comes first and the message last.
  for (int i = 0; i < box.mainLayout()->count(); ++i)
    if (auto* label = qobject_cast<QLabel*>(box.mainLayout()->itemAt(i)->widget()))
      labels.append(label);
  return labels;
}

// Answers the next modal box from inside its own event loop.
void answerModalBox(const std::function<void(TavoMessageBox&)>& answer)
{
  // The zero timer cannot fire before an event loop runs, so this must be called before the
  // blocking call that opens the box. The function is captured by copy because the caller's
  // temporary is destroyed before the timer fires.
  QTimer::singleShot(0, [answer] {
    auto* box = qobject_cast<TavoMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    answer(*box);
  });
}

} // namespace

TEST_F(TavoMessageBoxTest, StaticFormsShowTheirIconAboveTheMessage)
{
  struct Case
  {
    std::function<void()> show;
    // Empty for the form without an icon, which then has one label and not two.
    QString icon;
  };
  const QVector<Case> cases = {
    {[] { TavoMessageBox::information(nullptr, "Saved", "The configuration was saved.", false); }, QString()},
    {[] { TavoMessageBox::warning(nullptr, "Careful", "The configuration was saved."); }, QStringLiteral("\u26A0\uFE0F")},
    {[] { TavoMessageBox::critical(nullptr, "Failed", "The configuration was saved."); }, QStringLiteral("\u26D4")},
  };
  for (const Case& c : cases) {
    int handled = 0;
    // Runs in place of the modal loop, so show() returns without anyone pressing a button. An
    // ASSERT in here leaves just the lambda, not the test.
    TavoMessageBox::setExecHandler([&](TavoMessageBox& box) {
      ++handled;
      EXPECT_TRUE(box.isModal());
      EXPECT_FALSE(box.windowFlags() & Qt::WindowContextHelpButtonHint);
      EXPECT_EQ(box.size(), QSize(300, 150));
      const QVector<QLabel*> labels = labelsOf(box);
      ASSERT_EQ(labels.size(), c.icon.isEmpty() ? 1 : 2);
      if (!c.icon.isEmpty()) {
        EXPECT_EQ(labels.first()->text(), c.icon);
        EXPECT_EQ(box.mainLayout()->itemAt(0)->alignment(), Qt::AlignHCenter);
      }
      EXPECT_EQ(labels.last()->text(), QStringLiteral("The configuration was saved."));
      EXPECT_TRUE(labels.last()->wordWrap());
      EXPECT_FALSE(labels.last()->font().italic());
      ASSERT_NE(box.okButton(), nullptr);
      EXPECT_EQ(box.okButton()->text(), QStringLiteral("OK"));
      EXPECT_GE(box.buttonRow()->indexOf(box.okButton()), 0);
    });
    c.show();
    // Catches a form that never reaches the handler, whose expectations would otherwise be skipped
    // unnoticed.
    EXPECT_EQ(handled, 1);
  }
}

TEST_F(TavoMessageBoxTest, OkEscapeAndClosingAllEndTheModalBox)
{
  const QVector<std::function<void(TavoMessageBox&)>> answers = {
    [](TavoMessageBox& box) { QTest::mouseClick(box.okButton(), Qt::LeftButton); },
    [](TavoMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
    [](TavoMessageBox& box) { box.close(); },
  };
  for (const auto& answer : answers) {
    bool answered = false;
    answerModalBox([&](TavoMessageBox& box) {
      answered = true;
      answer(box);
    });
    // Blocks until the queued answer has ended the box, so the locals captured by reference are
    // still alive when the answer runs.
    TavoMessageBox::warning(nullptr, QStringLiteral("Careful"), QStringLiteral("Really?"));
    EXPECT_TRUE(answered);
  }
}

TEST_F(TavoMessageBoxTest, LongMessageWrapsAndTheBoxGrowsToShowAllOfIt)
{
  // 80 times five characters, less the trailing space: 399 characters, far too many for one line
  // at a width of 300.
  const QString message = QStringLiteral("word ").repeated(80).trimmed();
  TavoMessageBox box(nullptr, false);
  box.setContent(QStringLiteral("Long"), message, QString(), false);
  box.show();
  // Layout and resizing take effect through events, so the geometry is read only after these have
  // been handled.
  QApplication::processEvents();
  QLabel* label = labelsOf(box).last();
  EXPECT_LE(label->geometry().right(), box.width());
  EXPECT_GT(label->height(), 3 * label->fontMetrics().height());
  // heightForWidth() is the height the wrapped text needs at this width; a smaller label would cut
  // off lines.
  EXPECT_GE(label->height(), label->heightForWidth(label->width()));
  EXPECT_EQ(box.width(), 300);
  EXPECT_LE(box.okButton()->geometry().bottom(), box.height());

  // A short message keeps the initial size.
  TavoMessageBox shortBox(nullptr, false);
  shortBox.setContent(QStringLiteral("Short"), QStringLiteral("Saved."), QString(), false);
  shortBox.show();
  QApplication::processEvents();
  EXPECT_EQ(shortBox.size(), QSize(300, 150));
}

TEST_F(TavoMessageBoxTest, CallersAddButtonRowsOfTheirOwn)
{
  TavoMessageBox box(nullptr, false);
  // The last argument asks for toast content, which comes without a button row; it does not change
  // the window, which stays a modal dialog.
  box.setContent(QStringLiteral("About"), QStringLiteral("Text"), QString(), true);
  EXPECT_EQ(box.okButton(), nullptr);
  EXPECT_EQ(box.buttonRow(), nullptr);
  box.addButtonRow();
  ASSERT_NE(box.buttonRow(), nullptr);
  EXPECT_EQ(box.buttonRow()->spacing(), 10);
  EXPECT_EQ(box.mainLayout()->itemAt(box.mainLayout()->count() - 1)->layout(), box.buttonRow());
  EXPECT_TRUE(box.isModal()); // dialog window with toast content
}

TEST_F(TavoMessageBoxTest, ToastSitsInThePrimaryScreensCornerAndAClickOnItsLabelRemovesIt)
{
  QWidget page;
  QPointer<TavoMessageBox> toast = new TavoMessageBox(&page, true);
  EXPECT_FALSE(toast->isModal());
  EXPECT_EQ(toast->windowFlags(), Qt::Tool | Qt::FramelessWindowHint);
  EXPECT_TRUE(toast->testAttribute(Qt::WA_AcceptTouchEvents));
  toast->showToast(QStringLiteral("Run"), QStringLiteral("Run completed."));

  ASSERT_TRUE(toast->isVisible());
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(toast->pos(), QPoint(area.right() - 300 - 20, area.top() + 20));
  // QRect::right() is left + width - 1. With a right edge of 1919 the toast starts at 1599 and
  // ends at 1599 + 300 - 1 = 1898, which is 21 short of the edge although the margin is 20.
  EXPECT_EQ(area.right() - toast->frameGeometry().right(), 21);
  EXPECT_EQ(toast->okButton(), nullptr);
  const QVector<QLabel*> labels = labelsOf(*toast);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_TRUE(labels.first()->font().italic());

  QTest::mouseClick(labels.first(), Qt::LeftButton);
  // After the click the toast may be deleted already or merely hidden and waiting for deletion;
  // both are accepted here.
  EXPECT_FALSE(toast.isNull() ? false : toast->isVisible());
  // deleteLater() takes effect in an event loop, and none is running here, so the pending
  // deletions are delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(toast.isNull());
}

// The page keeps one toast for every run: each showing says its own message.
TEST_F(TavoMessageBoxTest, AToastShownAgainSaysTheNewMessageOnly)
{
  QWidget page;
  auto* toast = new TavoMessageBox(&page, true);
  toast->showToast(QString(), QStringLiteral("Simulation completed successfully!"));
  toast->showToast(QString(), QStringLiteral("Simulation stopped after 3 of 10 events."));
  const QVector<QLabel*> labels = labelsOf(*toast);
  // The second showing must replace the first label, not add another below it.
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.first()->text(), QStringLiteral("Simulation stopped after 3 of 10 events."));
  EXPECT_EQ(toast->layout(), toast->mainLayout());
}

TEST_F(TavoMessageBoxTest, ToastIsRemovedByATouch)
{
  QWidget page;
  QPointer<TavoMessageBox> toast = new TavoMessageBox(&page, true);
  toast->showToast(QStringLiteral("Run"), QStringLiteral("Run completed."));
  QTouchDevice* device = QTest::createTouchDevice();
  QWidget* target = toast.data();
  // The temporary touch sequence sends its events when it is destroyed at the end of the
  // statement.
  QTest::touchEvent(target, device).press(0, QPoint(10, 10), target);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(toast.isNull());
}

TEST_F(TavoMessageBoxTest, ToastHidesItselfAfterThreeSecondsAndStaysAHiddenChild)
{
  QWidget page;
  QPointer<TavoMessageBox> toast = new TavoMessageBox(&page, true);
  QElapsedTimer shown;
  // Started before the toast is shown, so the measured time cannot come out shorter than the real
  // delay.
  shown.start();
  toast->showToast(QStringLiteral("Run"), QStringLiteral("Run completed."));
  QTest::qWait(100);
  EXPECT_TRUE(toast->isVisible());
  // Only a lower bound on the delay: a loaded machine may hide it late.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !toast->isVisible(); }, 10000));
  EXPECT_GE(shown.elapsed(), 2800);  // Qt coarse timers may fire up to 5 % early
  // Had hiding also scheduled a deletion, it would happen here and the pointer would be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(toast.isNull());
}

TEST_F(TavoMessageBoxTest, BoxKeepsTheColoursOfTheThemeItWasBuiltWith)
{
  TavoMessageBox box(nullptr, false);
  const QString sheet = box.styleSheet();
  EXPECT_TRUE(sheet.contains(QStringLiteral("background-color: #0a0a0a;")));
  EXPECT_TRUE(sheet.contains(QStringLiteral("color: #e5e5e5;")));
  // A remaining percent sign would be a placeholder that was never filled in.
  EXPECT_FALSE(sheet.contains(QLatin1Char('%')));
  // The box must not follow a later theme switch; the fixture's TearDown brings the theme back.
  ThemeManager::instance()->setTheme(0);
  EXPECT_EQ(box.styleSheet(), sheet);
}

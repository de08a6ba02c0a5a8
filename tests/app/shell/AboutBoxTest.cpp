/*
 * Checks the identity texts on their own and then walks through the About box as a user would. The
 * second test opens two boxes, goes from the newer one to the notices dialog, compares that dialog
 * with the embedded notice file, and closes what it opened. Widgets are looked up by their visible
 * text or window title, so changing those wordings breaks the lookups as well as the comparisons.
 * QPointers are used where a widget may be destroyed during the test.
 */
#include "AboutTexts.h"
#include "AppInfo.h"
#include "MainWidget.h"
#include "PrimaryButton.h"
#include "Screenshots.h"
#include "ShellTestSupport.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// Searches nested children too and returns the first exact match, or null when there is none.
PrimaryButton* buttonWithText(QWidget* parent, const QString& text)
{
  for (PrimaryButton* button : parent->findChildren<PrimaryButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

QDialog* noticesDialog(QWidget* parent)
{
  for (QDialog* dialog : parent->findChildren<QDialog*>())
    if (dialog->windowTitle() == QStringLiteral("Third-party notices")) return dialog;
  return nullptr;
}
} // namespace

// The year is passed in, so the expected texts do not depend on the day the test runs.
TEST(AboutTextsTest, IdentityLinesAndCredits)
{
  const QString message = aboutMessage(2031);
  const QStringList paragraphs = message.split(QStringLiteral("\n\n"));
  // Fatal, because the checks below index into the list.
  ASSERT_EQ(paragraphs.size(), 3);
  QString first = QStringLiteral("Ovrin Sorvik 1.1.0 \u00A92031");
  // The company name is optional; without it the line ends right after the year, with no trailing
  // blank.
  if (!AppInfo::companyName().isEmpty()) first += QLatin1Char(' ') + AppInfo::companyName();
  EXPECT_EQ(paragraphs[0], first);
  EXPECT_EQ(paragraphs[2], QStringLiteral("This application uses the Qt Toolkit under the GNU LGPL v3."));
  // The box credits only what this build contains.
  EXPECT_FALSE(message.contains(QStringLiteral("Geant4")));

  EXPECT_EQ(homeTitleText(), QStringLiteral("SORVIK v1.1.0"));
  const QString credit = homeCreditText(2031);
  EXPECT_TRUE(credit.endsWith(QStringLiteral("\u00A92031 Ovrin.")));
  if (!AppInfo::companyName().isEmpty()) {
    EXPECT_EQ(credit, QStringLiteral("Produced by %1. \u00A92031 Ovrin.").arg(AppInfo::companyName()));
  }
}

TEST(AboutBoxTest, AboutBoxLeadsToTheNotices)
{
  MainWidget* main = shellMainWidget();
  main->showAbout();
  QPointer<TavoMessageBox> box = main->aboutBox();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->isModal());
  EXPECT_EQ(box->windowTitle(), QStringLiteral("About"));
  bool found = false;
  // The comparison binds tighter than |=, so one label with the full message is enough, whatever
  // other labels the box holds.
  for (QLabel* label : box->findChildren<QLabel*>()) found |= label->text() == aboutMessage(currentLocalYear());
  EXPECT_TRUE(found);
  // Lets the event loop paint the box before it is captured.
  QTest::qWait(50);
  EXPECT_TRUE(saveScreenshot(box, QStringLiteral("about_box.png")));

  // A second request gives a second box; its notices button closes that one.
  main->showAbout();
  // aboutBox() now gives the newer box, while the first stays reachable through its own pointer.
  QPointer<TavoMessageBox> second = main->aboutBox();
  ASSERT_NE(second.data(), box.data());
  PrimaryButton* notices = buttonWithText(second, QStringLiteral("Third-party notices..."));
  ASSERT_NE(notices, nullptr);
  QTest::mouseClick(notices, Qt::LeftButton);
  EXPECT_FALSE(second->isVisible());

  QPointer<QDialog> dialog = noticesDialog(main);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->size(), QSize(640, 480));
  auto* text = dialog->findChild<QPlainTextEdit*>();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isReadOnly());
  QFile resource(QStringLiteral(":/legal/NOTICE.txt"));
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly | QIODevice::Text));
  const QString notice = QString::fromUtf8(resource.readAll());
  EXPECT_EQ(text->toPlainText(), notice);
  // The name must fill a whole line: "\nQt\n" is not satisfied by a sentence that merely mentions
  // Qt.
  for (const char* library : {"Qt", "VTK", "OpenCV", "DCMTK", "CLHEP", "xraylib"})
    EXPECT_TRUE(notice.contains(QStringLiteral("\n%1\n").arg(QLatin1String(library)))) << library;
  // The kernel is named only as the interface ours offers, not as a library linked.
  EXPECT_FALSE(notice.contains(QStringLiteral("\nGeant4\n")));
  // The line break is part of the match, so wrapping the notice differently fails here.
  EXPECT_TRUE(notice.contains(QStringLiteral("written\nindependently")));
  EXPECT_FALSE(notice.contains(QStringLiteral("Xerces")));

  QPushButton* close = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
  QTest::mouseClick(close, Qt::LeftButton);
  // Deferred deletion normally waits for the event loop; delivering it here makes the null check
  // below immediate.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog);

  // "Close" hides the first box.
  QTest::mouseClick(buttonWithText(box, QStringLiteral("Close")), Qt::LeftButton);
  EXPECT_FALSE(box->isVisible());
  // Closing has only been shown to hide the boxes, so they are deleted here; a pointer already
  // cleared does no harm.
  delete box.data();
  delete second.data();
}

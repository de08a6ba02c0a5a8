#pragma once

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// What a message box said, as the user saw it.
struct ShownBox
{
  QString title;
  QString text;
};

using ModalAction = std::function<void(QWidget*)>;

// Runs the actions, in order, on the modal dialogs that open one after the
// other (polling, since each dialog's own event loop runs the timers).
// Schedule them before the click that opens the first. Gives up after a
// minute without a dialog, which only a slowed (sanitized) build comes near.
inline void answerModals(std::vector<ModalAction> actions)
{
  if (actions.empty())
    return;
  auto remaining = std::make_shared<std::vector<ModalAction>>(std::move(actions));
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  auto poll = std::make_shared<std::function<void()>>();
  // Guarded: the next dialog can be made at the address of the last one,
  // once that is gone, and must still count as new.
  auto lastHandled = std::make_shared<QPointer<QWidget>>();
  *poll = [remaining, timer, poll, lastHandled] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible() && modal != lastHandled->data()) {
      ModalAction action = remaining->front();
      remaining->erase(remaining->begin());
      *lastHandled = modal;
      action(modal);
      if (remaining->empty()) {
        *poll = nullptr;  // break the cycle once done
        return;
      }
      timer->restart();
    }
    if (timer->elapsed() < 60000)
      QTimer::singleShot(10, *poll);
    else
      *poll = nullptr;
  };
  QTimer::singleShot(10, *poll);
}

// Records a message box and presses the given button in it.
inline ModalAction messageBoxAnswer(ShownBox* shown, QMessageBox::StandardButton button = QMessageBox::Ok)
{
  return [shown, button](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box == nullptr) {
      widget->close();
      return;
    }
    if (shown != nullptr)
      *shown = {box->windowTitle(), box->text()};
    if (QAbstractButton* target = box->button(button))
      QTest::mouseClick(target, Qt::LeftButton);
    else
      box->reject();
  };
}

// Puts the text into an input dialog and accepts it, or cancels it.
inline ModalAction inputAnswer(const QString& text, bool accept = true)
{
  return [text, accept](QWidget* widget) {
    auto* dialog = qobject_cast<QInputDialog*>(widget);
    if (dialog == nullptr) {
      widget->close();
      return;
    }
    if (!accept) {
      dialog->reject();
      return;
    }
    dialog->findChild<QLineEdit*>()->setText(text);
    dialog->accept();
  };
}

inline void answerNextMessageBox(ShownBox* shown, QMessageBox::StandardButton button = QMessageBox::Ok)
{
  answerModals({messageBoxAnswer(shown, button)});
}

inline void answerNextInputDialog(const QString& text, bool accept = true)
{
  answerModals({inputAnswer(text, accept)});
}

// Shows a top-level widget and waits until it is on screen.
inline void showAndWait(QWidget* widget)
{
  widget->show();
  QTest::qWaitForWindowExposed(widget);
  QTest::qWait(50);
}

// Gives the running test user-data directories of its own (the test main has
// put QStandardPaths in test mode), so that tests run in parallel processes
// never share a store file. The stores then have to read their file again.
inline void isolateUserData()
{
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  QCoreApplication::setApplicationName(
    QStringLiteral("sorvik-editors-%1-%2").arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name())));
  QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// What a message box said, as the user saw it.
struct ShownBox
{
  QString title;
  QString text;
};

// Runs the action on the next modal dialog that opens (polling, since the
// dialog's own event loop is what runs the timers). Gives up after 5 s.
inline void onNextModal(std::function<void(QWidget*)> action)
{
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [action, timer, poll] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible()) {
      action(modal);
      *poll = nullptr;  // break the cycle once done
      return;
    }
    if (timer->elapsed() < 5000)
      QTimer::singleShot(10, *poll);
  };
  QTimer::singleShot(10, *poll);
}

// Records the next message box and presses the given button in it.
inline void answerNextMessageBox(ShownBox* shown, QMessageBox::StandardButton button = QMessageBox::Ok)
{
  onNextModal([shown, button](QWidget* widget) {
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
  });
}

// Types the text into the next input dialog and accepts it, or cancels.
inline void answerNextInputDialog(const QString& text, bool accept = true)
{
  onNextModal([text, accept](QWidget* widget) {
    auto* dialog = qobject_cast<QInputDialog*>(widget);
    if (dialog == nullptr) {
      widget->close();
      return;
    }
    if (!accept) {
      dialog->reject();
      return;
    }
    QLineEdit* edit = dialog->findChild<QLineEdit*>();
    edit->setText(text);
    dialog->accept();
  });
}

// Shows a top-level widget and waits until it is on screen.
inline void showAndWait(QWidget* widget)
{
  widget->show();
  QTest::qWaitForWindowExposed(widget);
  QTest::qWait(50);
}

#pragma once

#include "RunConfiguration.h"
#include "TavoMessageBox.h"
#include "ThemeManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Every panel test starts from the default configuration and theme, with a
// home folder for its test program alone (settings and user data files live
// there, and test programs may run side by side); message boxes of the
// widget kit are recorded instead of run.
class PanelTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    static const QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    ThemeManager::instance()->setTheme(2);
    runConfiguration = RunConfiguration();
    TavoMessageBox::setExecHandler([this](TavoMessageBox& box) { shownBoxes << box.windowTitle(); });
  }
  void TearDown() override
  {
    TavoMessageBox::setExecHandler({});
    runConfiguration = RunConfiguration();
  }

  QStringList shownBoxes;
};

// The user leaves the field (tabs away or clicks elsewhere).
inline void leave(QLineEdit* edit)
{
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(edit, &out);
}

// A new edit of the field: the field typed into before is left, as the focus
// moves on (the panels under test are not shown, so nothing else tells it),
// and this one's previous edit has ended; then the keys are typed over the
// selected text.
inline void typeInto(QLineEdit* edit, const QString& keys)
{
  static QPointer<QLineEdit> typedBefore;
  if (typedBefore && typedBefore != edit)
    leave(typedBefore);
  typedBefore = edit;
  leave(edit);
  edit->setFocus();
  edit->selectAll();
  if (keys.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, keys);
}

// Runs the action on the next modal dialog of type Dialog, once it is open.
// Each attempt schedules the next itself: nothing refers to itself, so the
// last attempt frees everything it held.
template <class Dialog>
void whenModalOpens(std::function<void(Dialog*)> action, int delayMs = 0)
{
  QTimer::singleShot(delayMs, [action] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
      action(dialog);
    else
      whenModalOpens<Dialog>(action, 10);
  });
}

// Runs the action and closes any dialog it opens at once; the title of that
// dialog, empty when none opened.
inline QString dialogOpenedBy(const std::function<void()>& action)
{
  QString title;
  QTimer::singleShot(0, [&title] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      title = dialog->windowTitle();
      dialog->reject();
    }
  });
  action();
  QTest::qWait(20);
  return title;
}

// Every value a person can read in a column of panels, in column order.
inline QStringList shownValues(const QWidget* column)
{
  QStringList values;
  for (QWidget* widget : column->findChildren<QWidget*>()) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
      values << edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
      values << combo->currentText();
    else if (auto* radio = qobject_cast<QRadioButton*>(widget))
      values << (radio->isChecked() ? "on" : "off");
  }
  return values;
}

// Answers the next standard message box with the given button; records its
// title and text.
inline void answerNextMessageBox(QMessageBox::StandardButton answer, QString* title = nullptr,
                                 QString* text = nullptr)
{
  whenModalOpens<QMessageBox>([answer, title, text](QMessageBox* box) {
    if (title)
      *title = box->windowTitle();
    if (text)
      *text = box->text();
    box->button(answer)->click();
  });
}

// Runs a scope under a German default locale, as on a German desktop.
class GermanLocale
{
public:
  GermanLocale() : m_previous(QLocale()) { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
  ~GermanLocale() { QLocale::setDefault(m_previous); }

private:
  QLocale m_previous;
};

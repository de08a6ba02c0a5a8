#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QMainWindow;
class QTimer;

// What the whole-loop tests need to act as a person at the real window: find
// widgets by what they show (text, type, object name), click and type into
// them, and answer the dialogs that open on the way.

// Builds the main window as the program's start does: the command session,
// the window with its pages, the terminal's session and the File menu; shown
// at a fixed size. The caller owns the window.
QMainWindow* buildMainWindow();

// Gives this test program a settings file and data folder of its own.
void useOwnSettingsAndData();

bool waitFor(const std::function<bool()>& condition, int timeoutMs = 60000);

// The first widget of type W below root (root included) for which the
// condition holds; visible ones only unless anyVisibility.
template <class W>
W* findWidget(QWidget* root, const std::function<bool(W*)>& condition = {}, bool anyVisibility = false)
{
  QList<W*> candidates = root->findChildren<W*>();
  if (auto* self = qobject_cast<W*>(root))
    candidates.prepend(self);
  for (W* candidate : candidates) {
    if (!anyVisibility && !candidate->isVisible())
      continue;
    if (!condition || condition(candidate))
      return candidate;
  }
  return nullptr;
}

// A button whose text starts with the given text, or whose tool tip is it.
QAbstractButton* buttonLabelled(QWidget* root, const QString& text);
// The widget that follows the label with this text in its layout.
QWidget* widgetAfterLabel(QWidget* root, const QString& labelText);
QLineEdit* fieldAfterLabel(QWidget* root, const QString& labelText);
// The collapsible setup panel with this title, opened when it is closed.
QWidget* openPanel(QWidget* root, const QString& title);
// The X, Y or Z field (0, 1, 2) of a three-field editor.
QLineEdit* axisField(QWidget* editor, int axis);

void click(QWidget* widget);
// The same click from the event loop, once the caller has returned.
void clickLater(QWidget* widget);
// Selects the field's text, types over it and confirms with Enter.
void typeInto(QLineEdit* edit, const QString& text);
// Opens the selector and walks its list with the arrow keys to the item.
bool chooseInCombo(QComboBox* combo, const QString& itemText);

// All label texts of a dialog, joined by new lines.
QString dialogText(QWidget* dialog);

// Answers the modal dialogs that open while it lives. Each answer is tried on
// the active modal widget in order; the first that takes it is used up. A
// message box of the program that no answer takes is closed with "OK". Every
// dialog seen is logged as "title: text".
class ModalAnswers : public QObject
{
public:
  using Answer = std::function<bool(QWidget* modal)>;
  ModalAnswers();
  ~ModalAnswers() override;

  void add(Answer answer) { m_answers << std::move(answer); }
  // Types the path into the next file dialog and confirms it.
  void answerFileDialog(const QString& path);
  // Presses the button with this text in the next dialog titled title.
  void pressInDialog(const QString& title, const QString& buttonText);

  const QStringList& log() const { return m_log; }
  bool pending() const { return !m_answers.isEmpty(); }

private:
  void poll();

  QTimer* m_timer = nullptr;
  QList<Answer> m_answers;
  QStringList m_log;
  QPointer<QWidget> m_lastSeen;
  QPointer<QWidget> m_answered;
  QElapsedTimer m_seenFor;
};

// Watches the Qt event loop: the longest time between two events that the
// application delivered while it was running, and the toasts shown. A gap
// counts only the time the program kept its own thread from answering: the
// time the thread stood ready while the machine ran other processes (the
// kernel's run-queue wait for the thread) is taken off, so a loaded machine
// does not fail a window that answers.
class EventLoopProbe : public QObject
{
public:
  EventLoopProbe();
  ~EventLoopProbe() override;

  qint64 longestGapMs() const { return m_longestGapNs / 1000000; }
  const QStringList& toasts() const { return m_toasts; }
  // Every gap above 50 ms: when it began (ms since the probe started), how
  // long it was (and how much of it the thread waited for a processor), and
  // the events on either side of it.
  const QStringList& longGaps() const { return m_longGaps; }
  QWidget* lastToast() const { return m_lastToast; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Nanoseconds this thread has waited, runnable, for a processor; 0 where
  // the kernel does not say.
  qint64 runQueueWaitNs() const;

  QTimer* m_tick = nullptr;
  QElapsedTimer m_clock;
  int m_schedStat = -1;
  qint64 m_lastNs = -1;
  qint64 m_lastWaitNs = 0;
  qint64 m_longestGapNs = 0;
  QStringList m_toasts;
  QStringList m_longGaps;
  QString m_lastEvent;
  QPointer<QWidget> m_lastToast;
};

// Runs /usr/bin/python3 with the script and arguments; its standard output,
// trimmed, or "ERROR: ..." with its error output.
QString runPython(const QString& script, const QStringList& arguments = {});

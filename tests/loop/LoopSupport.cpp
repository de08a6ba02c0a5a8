/*
 * Builds the program's main window inside a test and works it as a user would: it finds widgets by
 * their text, sends them mouse and key events, answers modal dialogs and measures how long the
 * event loop is held up. A dialog opened by a click runs its own loop before the click returns, so
 * answers must be queued beforehand; ModalAnswers polls from a timer, which keeps firing inside
 * that loop. EventLoopProbe filters the application's events and compares the times at which they
 * arrive. All of it needs a running QApplication and belongs on its thread.
 */
#include "LoopSupport.h"

#include "Geant4QtSession.h"
#include "MainMenu.h"
#include "MainWidget.h"
#include "PrimaryButton.h"
#include "TavoMessageBox.h"
#include "TerminalInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

void useOwnSettingsAndData()
{
  // The static makes this run once per process. The process id in the name keeps settings and data
  // that Qt files under the application name apart from those of other runs.
  static const bool done = [] {
    QCoreApplication::setApplicationName(QStringLiteral("sorvik-loop-test-%1").arg(QCoreApplication::applicationPid()));
    return true;
  }();
  Q_UNUSED(done);
}

QMainWindow* buildMainWindow()
{
  // Comes first, so that whatever is built below finds settings and data under the test's own
  // name.
  useOwnSettingsAndData();
  // One session per process, as in the program; it outlives every window.
  static char shortName[] = "SorvApp";
  // Static like the session, so the arguments last as long as it does. The list ends with a null
  // pointer, as an argv must, which the count of 1 leaves out.
  static char* sessionArgv[] = {shortName, nullptr};
  static Geant4QtSession* session = new Geant4QtSession(1, sessionArgv);

  // The caller owns the window, and deleting it deletes the widgets inside.
  auto* window = new QMainWindow;
  auto* mainWidget = new MainWidget(window);
  window->setWindowTitle(QStringLiteral("Sorvik"));
  window->setCentralWidget(mainWidget);
  if (auto* terminal = window->findChild<TerminalInput*>())
    terminal->setSession(session);
  installMainMenu(window, mainWidget);
  window->move(0, 0);
  window->resize(1500, 1000);
  window->show();
  if (!QTest::qWaitForWindowExposed(window))
    qWarning("the main window was never shown");
  return window;
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so one that already holds succeeds even with a
  // timeout of 0. qWait handles events meanwhile, without which the awaited change might never
  // come.
  while (!condition()) {
    if (timer.elapsed() > timeoutMs)
      return false;
    QTest::qWait(10);
  }
  return true;
}

QAbstractButton* buttonLabelled(QWidget* root, const QString& text)
{
  return findWidget<QAbstractButton>(root, [&](QAbstractButton* button) {
    // The text need only begin with the label, while the tool tip must equal it. An empty label
    // would fit every button.
    return button->text().startsWith(text) || button->toolTip() == text;
  });
}

namespace {

QWidget* searchLayout(QLayout* layout, const QString& labelText)
{
  // The null test lets the recursive call pass item->layout() as it is, which is null for widgets
  // and spacers.
  for (int i = 0; layout && i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (auto* label = qobject_cast<QLabel*>(item->widget())) {
      if (label->text().trimmed() == labelText && label->isVisible()) {
        // "After" means later in the layout's item order, not nearer on screen. Spacers are passed
        // over, and a nested layout is looked into one level deep. If nothing follows the label,
        // the search goes on to other labels with the same text.
        for (int j = i + 1; j < layout->count(); ++j) {
          if (QWidget* next = layout->itemAt(j)->widget())
            return next;
          if (QLayout* nested = layout->itemAt(j)->layout()) {
            for (int k = 0; k < nested->count(); ++k) {
              if (QWidget* w = nested->itemAt(k)->widget())
                return w;
            }
          }
        }
      }
    }
    if (QWidget* found = searchLayout(item->layout(), labelText))
      return found;
  }
  return nullptr;
}

} // namespace

QWidget* widgetAfterLabel(QWidget* root, const QString& labelText)
{
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  // findChildren leaves out root itself, whose own layout may hold the label.
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    // A widget inside a hidden parent is not visible either, so the fields of a closed panel are
    // not found.
    if (!widget->isVisible())
      continue;
    if (QWidget* found = searchLayout(widget->layout(), labelText))
      return found;
  }
  return nullptr;
}

QLineEdit* fieldAfterLabel(QWidget* root, const QString& labelText)
{
  return qobject_cast<QLineEdit*>(widgetAfterLabel(root, labelText));
}

QWidget* openPanel(QWidget* root, const QString& title)
{
  QLabel* titleLabel = findWidget<QLabel>(root, [&](QLabel* label) {
    // The same text may stand elsewhere on the page, so only a label directly inside a CtrlWidget
    // counts as a title.
    return label->text() == title && label->parentWidget()->inherits("CtrlWidget");
  });
  if (!titleLabel)
    return nullptr;
  QWidget* panel = titleLabel->parentWidget();
  auto* content = panel->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
  // The arrow is pressed only while the content is hidden, so a panel that is already open is left
  // as it is.
  if (content && !content->isVisible()) {
    // The arrow in front of the title.
    const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (!buttons.isEmpty())
      click(buttons.first());
    QApplication::processEvents();
  }
  return panel;
}

QLineEdit* axisField(QWidget* editor, int axis)
{
  // axis must be 0, 1 or 2, as it indexes this table directly.
  static const char* const names[] = {"xEdit", "yEdit", "zEdit"};
  return editor->findChild<QLineEdit*>(QLatin1String(names[axis]));
}

void click(QWidget* widget)
{
  // A null widget becomes a test failure instead of a crash, so a lookup's result can be passed
  // straight in.
  if (!widget) {
    ADD_FAILURE() << "nothing to click";
    return;
  }
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void clickLater(QWidget* widget)
{
  // Clicks that open a dialog of their own run its loop: they must not run
  // inside the answer that made them.
  QPointer<QWidget> target = widget;
  QTimer::singleShot(0, [target] {
    if (target)
      click(target);
  });
}

void typeInto(QLineEdit* edit, const QString& text)
{
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  // Typing replaces the selected text, but keyClicks sends nothing for an empty string, so the old
  // text would stay without the Delete.
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

bool chooseInCombo(QComboBox* combo, const QString& itemText)
{
  if (!combo)
    return false;
  if (combo->currentText() == itemText)
    return true;
  click(combo);
  QAbstractItemView* view = combo->view();
  if (!waitFor([view] { return view->isVisible(); }, 60000))
    return false;
  QTest::keyClick(view, Qt::Key_Home);
  // Home has put the list on its first item, and each step moves one down. The bound ends the
  // search when the text is not in the list.
  for (int step = 0; step <= combo->count(); ++step) {
    if (view->currentIndex().data().toString() == itemText) {
      QTest::keyClick(view, Qt::Key_Return);
      QApplication::processEvents();
      // Compared once more, because a handler may refuse the choice and put the old item back; the
      // result is then false.
      return combo->currentText() == itemText;
    }
    QTest::keyClick(view, Qt::Key_Down);
  }
  // Closes the list without choosing, so it does not stay open over the window.
  QTest::keyClick(view, Qt::Key_Escape);
  return false;
}

QString dialogText(QWidget* dialog)
{
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (!label->text().isEmpty())
      texts << label->text();
  }
  return texts.join(QLatin1Char('\n'));
}

ModalAnswers::ModalAnswers()
{
  m_timer = new QTimer(this);
  m_timer->setInterval(20);
  connect(m_timer, &QTimer::timeout, this, &ModalAnswers::poll);
  m_timer->start();
}

ModalAnswers::~ModalAnswers() = default;

void ModalAnswers::answerFileDialog(const QString& path)
{
  add([path](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog)
      return false;
    // The object name that Qt gives the name field in its own file dialog; a native dialog has no
    // such child.
    auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameEdit)
      return false;
    QTest::mouseClick(nameEdit, Qt::LeftButton);
    QTest::keyClick(nameEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nameEdit, path);
    // The dialog's own accept button: Enter could go to the name completer.
    QAbstractButton* accept = findWidget<QAbstractButton>(dialog, [](QAbstractButton* b) {
      const QString text = b->text().remove(QLatin1Char('&'));
      return text == QStringLiteral("Save");
    });
    if (accept) {
      clickLater(accept);
      // On a slow machine (the sanitizers) the first press can come before
      // the dialog has taken the typed name, and the dialog stays open: it is
      // pressed again while the dialog is still the one waiting.
      QPointer<QFileDialog> open = dialog;
      QPointer<QAbstractButton> button = accept;
      // Each later press checks that the dialog is still the active modal one, so a question that
      // opened on top of it, or a dialog already gone, is left alone.
      for (const int ms : {2000, 5000, 10000, 20000}) {
        QTimer::singleShot(ms, [open, button] {
          if (open && open->isVisible() && QApplication::activeModalWidget() == open && button &&
              button->isEnabled())
            click(button);
        });
      }
    } else {
      // The first Enter may only take the name completer's choice.
      QPointer<QLineEdit> edit = nameEdit;
      const auto enter = [edit] {
        if (edit && edit->isVisible())
          QTest::keyClick(edit, Qt::Key_Return);
      };
      QTimer::singleShot(0, nameEdit, enter);
      // Does nothing if the first Enter has already closed the dialog, because the field is then
      // hidden or deleted.
      QTimer::singleShot(200, enter);
    }
    return true;
  });
}

void ModalAnswers::pressInDialog(const QString& title, const QString& buttonText)
{
  add([title, buttonText](QWidget* modal) {
    if (modal->windowTitle() != title)
      return false;
    QAbstractButton* button = findWidget<QAbstractButton>(modal, [&](QAbstractButton* b) {
      return b->text().remove(QLatin1Char('&')) == buttonText;
    });
    if (!button)
      return false;
    clickLater(button);
    return true;
  });
}

void ModalAnswers::poll()
{
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible())
    return;
  // A dialog nobody answers, or that stays open after its answer, would hang
  // the test: it is closed and logged.
  if (modal == m_lastSeen && m_seenFor.elapsed() > 120000) {
    m_log << QStringLiteral("UNANSWERED, closed: ") + modal->windowTitle();
    // Gives the dialog another 120 s to go away before close() is tried again, instead of at each
    // 20 ms poll.
    m_seenFor.restart();
    modal->close();
    return;
  }
  // Stands after the time check, so an answered dialog that stays open still runs out of time. It
  // also keeps the dialog from using up a second answer while the delayed click is on its way.
  if (modal == m_answered)
    return;
  // A dialog is logged once, and answered once it has settled on screen.
  if (modal != m_lastSeen) {
    m_lastSeen = modal;
    m_seenFor.restart();
    m_log << modal->windowTitle() + QStringLiteral(": ") + dialogText(modal);
    return;
  }
  // Answers are tried in the order they were added, and the first that returns true is used up.
  // The others wait for later dialogs.
  for (int i = 0; i < m_answers.size(); ++i) {
    if (m_answers.at(i)(modal)) {
      m_answers.removeAt(i);
      m_answered = modal;
      return;
    }
  }
  // Reached when no queued answer took the dialog: a message box gets its OK pressed. A test that
  // wants another button must queue that answer first.
  if (auto* box = qobject_cast<TavoMessageBox*>(modal)) {
    if (box->okButton() && box->okButton()->isVisible()) {
      clickLater(box->okButton());
      m_answered = modal;
    }
  }
}

EventLoopProbe::EventLoopProbe()
{
  // Opened on the thread it describes, which is the one the filter runs on.
  m_schedStat = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
  m_clock.start();
  qApp->installEventFilter(this);
  // Something to deliver while the program is idle.
  m_tick = new QTimer(this);
  // With a tick every 5 ms an idle loop shows gaps of about that length, so a much longer one
  // means the loop was held up.
  m_tick->setInterval(5);
  m_tick->start();
}

EventLoopProbe::~EventLoopProbe()
{
  // Removed before the file is closed, so no event makes the filter read a closed descriptor.
  qApp->removeEventFilter(this);
  if (m_schedStat >= 0) ::close(m_schedStat);
}

qint64 EventLoopProbe::runQueueWaitNs() const
{
  // "<time on a processor> <time waiting on a run queue> <time slices>", in ns.
  char text[96];
  if (m_schedStat < 0) return 0;
  // Reading at offset 0 gets fresh figures each time without reopening the file. One byte is left
  // free for the terminator. A failure returns 0, and the whole gap then counts as the program's
  // own.
  const ssize_t n = ::pread(m_schedStat, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  text[n] = '\0';
  unsigned long long onCpu = 0, waiting = 0;
  if (std::sscanf(text, "%llu %llu", &onCpu, &waiting) != 2) return 0;
  return static_cast<qint64>(waiting);
}

bool EventLoopProbe::eventFilter(QObject* watched, QEvent* event)
{
  // Taken before the event is handled, so a gap holds the handling of the previous event as well
  // as the wait for this one.
  const qint64 now = m_clock.nsecsElapsed();
  const qint64 waitNs = runQueueWaitNs();
  const QString what = QStringLiteral("%1 to %2").arg(event->type()).arg(QString::fromLatin1(watched->metaObject()->className()));
  if (m_lastNs >= 0) {
    const qint64 wall = now - m_lastNs;
    // With 80 ms of wall time and 30 ms spent waiting for a processor, the gap is 50 ms. The clamp
    // keeps it between 0 and the wall time when a reading failed or the two clocks disagree. The
    // longest gap leaves the waiting out, while the 50 ms limit for the list applies to the wall
    // time.
    const qint64 waited = std::clamp<qint64>(waitNs - m_lastWaitNs, 0, wall);
    const qint64 gap = wall - waited;
    m_longestGapNs = std::max(m_longestGapNs, gap);
    if (wall > 50000000)
      m_longGaps << QStringLiteral("at %1 ms: %2 ms (%3 ms of it waiting for a processor) between event %4 and event %5")
                      .arg(m_lastNs / 1000000).arg(wall / 1000000).arg(waited / 1000000).arg(m_lastEvent, what);
  }
  m_lastEvent = what;
  m_lastNs = now;
  m_lastWaitNs = waitNs;
  // The text is copied as the toast appears, so it can still be read after the toast has closed.
  if (event->type() == QEvent::Show) {
    if (auto* box = qobject_cast<TavoMessageBox*>(watched)) {
      if (box->isToast()) {
        m_toasts << dialogText(box);
        m_lastToast = box;
      }
    }
  }
  // The base class returns false, which lets the event go on to its receiver; true would swallow
  // it.
  return QObject::eventFilter(watched, event);
}

// Failures come back as text that starts with "ERROR: " and raise no gtest failure, so the caller
// has to look for it.
QString runPython(const QString& script, const QStringList& arguments)
{
  QProcess process;
  process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
  if (!process.waitForFinished(120000))
    return QStringLiteral("ERROR: python did not finish");
  if (process.exitCode() != 0)
    return QStringLiteral("ERROR: ") + QString::fromUtf8(process.readAllStandardError());
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

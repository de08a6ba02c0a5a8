/*
 * Turns the window's first paint event into a printed line and an ordinary close.
 */
#include "FirstFrameProbe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

void FirstFrameProbe::watch(QWidget* window)
{
  // A variable that is set but empty counts as unset.
  if (qEnvironmentVariableIsEmpty("SORVIK_FIRST_FRAME_PROBE")) return;
  // The window is the probe's parent and deletes it.
  new FirstFrameProbe(window);
}

FirstFrameProbe::FirstFrameProbe(QWidget* window) : QObject(window), m_window(window)
{
  window->installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_window && event->type() == QEvent::Paint && !m_seen) {
    // Set before the close is queued, so a further paint cannot queue a second one.
    m_seen = true;
    // The frame reaches the screen when this paint pass ends.
    QTimer::singleShot(0, m_window, [window = m_window] {
      std::printf("first frame painted\n");
      std::fflush(stdout);
      window->close();
    });
  }
  return QObject::eventFilter(watched, event);
}

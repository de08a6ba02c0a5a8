#include "RunInputGate.h"

#include "EventLoopYield.h"

#include "G4ApplicationState.hh"
#include "G4StateManager.hh"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool isUserInput(QEvent::Type type)
{
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::Wheel:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
  case QEvent::ContextMenu:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TouchCancel:
  case QEvent::TabletPress:
  case QEvent::TabletMove:
  case QEvent::TabletRelease:
  case QEvent::NativeGesture:
  case QEvent::Gesture:
    return true;
  default:
    return false;
  }
}

// Between the start of a run and its end the kernel is in one of these.
bool kernelRunning()
{
  const G4ApplicationState state = G4StateManager::GetStateManager()->GetCurrentState();
  return state == G4State_GeomClosed || state == G4State_EventProc;
}

} // namespace

RunInputGate::RunInputGate(QObject* parent)
  : QObject(parent)
{
}

RunInputGate::~RunInputGate()
{
  close();
}

void RunInputGate::open(QWidget* control)
{
  m_control = control;
  if (m_open)
    return;
  m_open = true;
  QCoreApplication::instance()->installEventFilter(this);
  setYieldDeliversUserInput(true);
}

void RunInputGate::close()
{
  if (!m_open)
    return;
  m_open = false;
  setYieldDeliversUserInput(false);
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeEventFilter(this);
}

bool RunInputGate::eventFilter(QObject* watched, QEvent* event)
{
  if (!isUserInput(event->type()))
    return false;
  // A run that ended by a way nobody reported (an error in the terminal)
  // must not leave the window deaf.
  if (!kernelRunning()) {
    close();
    emit closedByItself();
    return false;
  }
  // The window passes input on to the widget under it or with the focus,
  // which is judged then.
  if (!watched->isWidgetType())
    return event->type() == QEvent::Shortcut;
  auto* widget = static_cast<QWidget*>(watched);
  const bool toControl = m_control != nullptr && (widget == m_control || m_control->isAncestorOf(widget));
  if (toControl)
    return false;
  event->accept();
  return true;
}

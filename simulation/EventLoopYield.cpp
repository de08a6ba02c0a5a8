#include "EventLoopYield.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void yieldToEventLoop()
{
  static QElapsedTimer sinceLastTurn;
  if (QCoreApplication::instance() == nullptr)
    return;
  if (sinceLastTurn.isValid() && sinceLastTurn.elapsed() < yieldIntervalMs)
    return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Counted from the end of the turn: the loop's own work gets the interval.
  sinceLastTurn.start();
}

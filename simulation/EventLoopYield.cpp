#include "EventLoopYield.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

bool deliversUserInput = false;
std::function<void()> turnHook;

} // namespace

void setYieldDeliversUserInput(bool deliver)
{
  deliversUserInput = deliver;
}

void setYieldHook(std::function<void()> hook)
{
  turnHook = std::move(hook);
}

void yieldToEventLoop()
{
  static QElapsedTimer sinceLastTurn;
  if (QCoreApplication::instance() == nullptr)
    return;
  if (sinceLastTurn.isValid() && sinceLastTurn.elapsed() < yieldIntervalMs)
    return;
  if (turnHook)
    turnHook();
  QCoreApplication::processEvents(deliversUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  // Counted from the end of the turn: the loop's own work gets the interval.
  sinceLastTurn.start();
}

#pragma once

#include <functional>

// Long loops on the GUI thread (a run's events, loading its hits and tracks)
// let the event loop turn with user input excluded, so that the window stays
// painted while clicks and keys wait for the loop to end. A loop calls this
// as often as it likes; the loop turns only when the last turn, anywhere in
// the process, is at least yieldIntervalMs ago. More often would repaint
// faster than a person can follow, and a repaint of a window that holds a
// 3-D view costs as much as thousands of hits.
constexpr long long yieldIntervalMs = 40;

void yieldToEventLoop();

// While a run's Stop control is live, the turns deliver user input too: an
// event filter installed for the run then keeps every other control from it.
// Off by default, and off again once the run has ended.
void setYieldDeliversUserInput(bool deliver);

// Called at every turn, just before the loop turns: a long run brings what it
// shows of its progress up to date there, so that the turn paints it. Empty
// (the default) calls nothing.
void setYieldHook(std::function<void()> hook);

#pragma once

#include <QString>

#include <functional>

class MainWidget;
class QMainWindow;

// Gives this test process a settings file and data folder of its own, so
// that test processes running side by side do not share them.
void useOwnSettings();

// The one main window of the test program, built as start-up builds it: the
// kernel, which its simulation page makes, can exist once per process. Each
// call returns it on the home page, at 1200 x 800, with no settings file.
QMainWindow* shellWindow();
MainWidget* shellMainWidget();

// Lets the event loop run until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 60000);

// The settings file's contents, key by key, as one text ("" when absent).
QString settingsDump();

#pragma once

class MainWidget;
class QMainWindow;

// The main window's menu bar: "File" with "About <product>" and "Settings...".
void installMainMenu(QMainWindow* window, MainWidget* mainWidget);

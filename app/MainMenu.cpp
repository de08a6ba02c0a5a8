/*
 * Gives the window a menu bar whose two actions call MainWidget directly; the window owns the bar
 * and the actions.
 */
#include "MainMenu.h"

#include "AppInfo.h"
#include "MainWidget.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

void installMainMenu(QMainWindow* window, MainWidget* mainWidget)
{
  auto* menuBar = new QMenuBar(window);
  window->setMenuBar(menuBar);
  auto* aboutAction = new QAction(QObject::tr("About ") + AppInfo::productName, window);
  // On macOS this role moves the action into the application menu, without Qt guessing from its
  // text; elsewhere it stays under "File".
  aboutAction->setMenuRole(QAction::ApplicationSpecificRole);
  QObject::connect(aboutAction, &QAction::triggered, mainWidget, &MainWidget::showAbout);
  auto* settingsAction = new QAction(QObject::tr("Settings..."), window);
  settingsAction->setMenuRole(QAction::ApplicationSpecificRole);
  QObject::connect(settingsAction, &QAction::triggered, mainWidget, &MainWidget::openSettings);
  QMenu* fileMenu = menuBar->addMenu(QObject::tr("File"));
  fileMenu->addAction(aboutAction);
  fileMenu->addAction(settingsAction);
}

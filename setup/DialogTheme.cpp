/*
 * Gives dialogs and tab widgets the colours of the current ThemeManager theme; the values are read
 * at the time of the call, so a later theme change needs another call.
 */
#include "DialogTheme.h"

#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QPalette>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

void applyDialogPalette(QWidget* dialog)
{
  const ThemeManager* theme = ThemeManager::instance();
  // Works on a copy of the dialog's palette, so roles not set below keep their colours.
  QPalette palette = dialog->palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
    palette.setColor(role, theme->primary());
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, theme->secondary());
  palette.setColor(QPalette::Highlight, theme->tertiary());
  dialog->setPalette(palette);
  dialog->setAutoFillBackground(true);
}

void useBoldTabTitles(QTabWidget* tabs)
{
  QFont font = tabs->tabBar()->font();
  font.setBold(true);
  tabs->tabBar()->setFont(font);
}

QString tabWidgetWithLabels()
{
  // The label rule is appended to the tab sheet because a widget holds only one style sheet.
  return ThemeStyleSheets::tabWidget()
         + QStringLiteral("QLabel { color: %1; }\n").arg(ThemeManager::instance()->secondary().name());
}

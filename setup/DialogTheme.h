#pragma once

class QTabWidget;
class QWidget;

// The setup dialogs are windows of their own and inherit no colours from the
// page that opens them; without the theme's palette their themed fields
// (light text on a translucent background) would sit on Qt's light default.
void applyDialogPalette(QWidget* dialog);

// The kit's tab sheet draws tab titles bold; the tab bar must measure them
// bold too, or long titles are clipped.
void useBoldTabTitles(QTabWidget* tabs);

// The kit's tab sheet for a tab widget whose pages hold labels: a style
// sheet on the tab widget hands its pages Qt's default (dark) label text,
// unreadable on the theme's pane.
class QString;
QString tabWidgetWithLabels();

#pragma once

#include <QString>

// The user's preferences live in one INI file. Every access opens a
// short-lived QSettings on settingsFilePath() with QSettings::IniFormat, so the
// file is read and written at each access and never held open.

// Full path of "settings.ini" in the application configuration directory;
// creates the directory when it is missing.
QString settingsFilePath();

// Key names of the settings file: every reader and writer uses these.
extern const QString themeSelectedKey;        // int, default 2
extern const QString physicsListSelectedKey;  // int, default 1
extern const QString autoNavToSimKey;         // bool, default true
extern const QString autoNavToResultsKey;     // bool, default true
extern const QString defaultResultViewerKey;  // int, default 0
extern const QString doseColorKey;            // int, default 0

// Defaults used when a key is absent.
constexpr int defaultThemeSetting = 2;
constexpr int defaultPhysicsListSetting = 1;
constexpr bool defaultAutoNavSetting = true;
constexpr int defaultResultViewerSetting = 0;
constexpr int defaultDoseColorSetting = 0;

// Values read at start-up and changed by the settings dialog; GUI thread only.
// The result view that the results page opens with (0 dose viewer, 1 histogram).
extern int defaultResultViewer;
// The DoseColor::Type of the selected dose colour map.
extern int selectedDoseColor;

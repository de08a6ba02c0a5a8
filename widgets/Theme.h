#pragma once

#include <QMetaType>

// The twelve built-in colour themes, stored in the settings by number.
enum class Theme : int {
  CleanLabWhite = 0,
  SolenoidGray = 1,
  ClassicBlack = 2,
  RubyMoon = 3,
  MarsStation = 4,
  VintageJournal = 5,
  CleanLabBlue = 6,
  LuxeBlue = 7,
  ElectricRiver = 8,
  NeonCity = 9,
  Blacktron = 10,
  IronStar = 11,
};

constexpr int themeCount = 12;
constexpr Theme defaultTheme = Theme::ClassicBlack;

// One row of the theme table: the name shown to the user and the three
// colours in their roles (Primary backgrounds, Secondary text and borders,
// Tertiary highlights).
struct ThemeColors {
  const char* name;
  const char* primary;
  const char* secondary;
  const char* tertiary;
};

// Row of a theme index, 0 to themeCount - 1.
const ThemeColors& themeColors(int index);

Q_DECLARE_METATYPE(Theme)

/*
 * Supplies the name and colours of a theme by its number, from a constant table whose rows live as
 * long as the program.
 */
#include "Theme.h"

namespace {

// Rows must follow the order of the Theme enum. Stored settings hold the row number, so moving a
// row changes which theme a saved choice selects.
const ThemeColors themeTable[themeCount] = {
  {"Clean Lab White", "#ffffff", "#1F1F1F", "#999aa9"},
  {"Solenoid Gray", "#606153", "#CCCCCC", "#141414"},
  {"Classic Black", "#0A0A0A", "#E5E5E5", "#10b981"},
  {"Ruby Moon", "#7b1432", "#ec9d9d", "#ff2222"},
  {"Mars Station", "#a2723b", "#c5bbb0", "#644e07"},
  {"Vintage Journal", "#e5e2b9", "#646801", "#afa70c"},
  {"Clean Lab Blue", "#1E3A8A", "#CBD5E1", "#10B981"},
  {"Luxe Blue", "#1A1F4C", "#A1C4FD", "#3d48da"},
  {"Electric River", "#200630", "#90CAF9", "#ee3bcd"},
  {"Neon City", "#303951", "#46db5f", "#c8157e"},
  {"Blacktron", "#151515", "#fff200", "#E51E36"},
  {"Iron Star", "#181b36", "#FF8C00", "#6079cb"},
};

} // namespace

const ThemeColors& themeColors(int index)
{
  // Both -1 and 12 give row 2, Classic Black.
  if (index < 0 || index >= themeCount)
    return themeTable[static_cast<int>(defaultTheme)];
  return themeTable[index];
}

#pragma once

#include <QLocale>

// Numbers in the program's fields are read with QString::toDouble/toInt, which
// always use the C locale, and written the same way into configuration files.
// Validators must accept exactly that notation: left on the desktop's locale, a
// German one would accept "1,5", which then silently reads as 0.
QLocale numberInputLocale();


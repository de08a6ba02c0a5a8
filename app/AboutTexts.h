#pragma once

#include <QString>

// The identity texts of the home page and the About box, for a given year.

// "SORVIK v1.1.0".
QString homeTitleText();
// "Produced by <company>. ©<year> <maker>."; without a configured company
// name only "©<year> <maker>.".
QString homeCreditText(int year);
// The About box message: the identity line, then the libraries the program
// is built with and the acknowledgement of Qt, each after an empty line.
QString aboutMessage(int year);
// The current year in local time.
int currentLocalYear();

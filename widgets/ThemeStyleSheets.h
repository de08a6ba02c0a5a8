#pragma once

#include <QColor>
#include <QString>

// Style sheets for the standard Qt widgets, filled with the current theme
// colours at every call. A widget sets the result on itself when it is built
// and again on ThemeManager::themeChanged.
namespace ThemeStyleSheets {

// A colour as written into a style sheet: #rrggbb when opaque, #aarrggbb for
// a copy whose alpha was lowered. alpha < 0 keeps the colour's own alpha.
QString colorName(QColor color, int alpha = -1);

// The colour that marks a checked box or radio button: the theme's Tertiary
// where it stands out from the Primary background (a contrast ratio of at
// least 3), else whichever of Tertiary and Secondary (the text colour)
// stands out more. A light grey accent on white would make a checked box
// look unchecked.
QColor checkMarkColor();

QString background();
QString doubleSpinBox();
QString spinBox();
QString labelAndComboBox();
QString menu();
QString radioButton();
QString lineEdit();
QString plainTextEdit();
QString scrollArea();
QString slider();
QString sliderFillRight();
QString sliderFillLeft();
QString messageDialog();
QString scrollBar();
QString tabWidget();
QString listWidget();
QString tableWidget();

} // namespace ThemeStyleSheets

/*
 * Checks the functions that fill style sheet templates with the colours of the current theme. One
 * test runs a table of all listed builders through every theme and looks for unfilled placeholders
 * and unbalanced braces; the others compare single rules, cut out by rule(), with exact texts. The
 * builders read the theme singleton when called, so a test sets the theme first and builds
 * afterwards. The fixture redirects the settings file by renaming the application.
 */
#include "ThemeStyleSheets.h"

#include "SettingsFile.h"
#include "ThemeManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

struct Builder {
  // Used in the trace alone, to tell which builder failed.
  const char* name;
  QString (*build)();
};

// Filled by hand: a new builder is covered by the placeholder test only once it is entered here.
const Builder builders[] = {
  {"background", ThemeStyleSheets::background},
  {"doubleSpinBox", ThemeStyleSheets::doubleSpinBox},
  {"spinBox", ThemeStyleSheets::spinBox},
  {"labelAndComboBox", ThemeStyleSheets::labelAndComboBox},
  {"menu", ThemeStyleSheets::menu},
  {"radioButton", ThemeStyleSheets::radioButton},
  {"lineEdit", ThemeStyleSheets::lineEdit},
  {"plainTextEdit", ThemeStyleSheets::plainTextEdit},
  {"scrollArea", ThemeStyleSheets::scrollArea},
  {"slider", ThemeStyleSheets::slider},
  {"sliderFillRight", ThemeStyleSheets::sliderFillRight},
  {"sliderFillLeft", ThemeStyleSheets::sliderFillLeft},
  {"messageDialog", ThemeStyleSheets::messageDialog},
  {"scrollBar", ThemeStyleSheets::scrollBar},
  {"tabWidget", ThemeStyleSheets::tabWidget},
  {"listWidget", ThemeStyleSheets::listWidget},
  {"tableWidget", ThemeStyleSheets::tableWidget},
};

// Theme switches write the settings file: keep them in a directory of their own.
class ThemeStyleSheetsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_savedName = QCoreApplication::applicationName();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QCoreApplication::setApplicationName(
        QStringLiteral("sorvik-style-sheets-%1").arg(QString::fromLatin1(info->name())));
    // Comes after the renaming, so that a write caused by the switch lands in the test's own
    // directory.
    ThemeManager::instance()->setTheme(2);
  }

  void TearDown() override
  {
    // The order matters: this switch may write the file once more, the removal then takes it away,
    // and only then may the name change back, as the path depends on it.
    ThemeManager::instance()->setTheme(2);
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).removeRecursively();
    QCoreApplication::setApplicationName(m_savedName);
  }

private:
  QString m_savedName;
};

// Text of one rule, from its selector up to the closing brace.
QString rule(const QString& sheet, const QString& selector)
{
  // The brace is part of the search, so "QTableWidget" does not stop at
  // "QTableWidget::item:selected {".
  const int start = sheet.indexOf(selector + QStringLiteral(" {"));
  // An unknown selector gives an empty text, which fails the comparisons made with it.
  if (start < 0)
    return QString();
  // The + 1 includes the closing brace: a rule from 10 with its brace at 30 is 21 characters long.
  return sheet.mid(start, sheet.indexOf(QLatin1Char('}'), start) - start + 1);
}

} // namespace

TEST_F(ThemeStyleSheetsTest, EveryBuilderFillsEveryPlaceholderInEveryTheme)
{
  for (int index = 0; index < themeCount; ++index) {
    ThemeManager::instance()->setTheme(index);
    for (const Builder& builder : builders) {
      SCOPED_TRACE(testing::Message() << builder.name << " theme " << index);
      const QString sheet = builder.build();
      EXPECT_FALSE(sheet.isEmpty());
      EXPECT_FALSE(sheet.contains(QLatin1Char('%')));
      // Bare declarations such as background() have no braces at all and pass with 0 on both
      // sides.
      EXPECT_EQ(sheet.count(QLatin1Char('{')), sheet.count(QLatin1Char('}')));
    }
  }
}

TEST_F(ThemeStyleSheetsTest, ColoursAreWrittenWithAlphaOnlyWhenLowered)
{
  EXPECT_EQ(ThemeStyleSheets::background(), QStringLiteral("background-color: #0a0a0a;"));
  const QString lineEdit = ThemeStyleSheets::lineEdit();
  // Qt writes a colour with alpha as #AARRGGBB, so 1e in front is an alpha of 30 on the Secondary
  // colour.
  EXPECT_TRUE(lineEdit.contains(QStringLiteral("background-color: #1ee5e5e5;")));
  EXPECT_TRUE(lineEdit.contains(QStringLiteral("border: 1px solid #e5e5e5;")));
  EXPECT_TRUE(lineEdit.contains(QStringLiteral("color:#e5e5e5;")));

  // The same placeholder several times in one rule.
  const QString spin = rule(ThemeStyleSheets::doubleSpinBox(), QStringLiteral("QDoubleSpinBox"));
  // The translucent background is not counted, since its # is followed by 1e and not by e5.
  EXPECT_EQ(spin.count(QStringLiteral("#e5e5e5")), 2);
  EXPECT_TRUE(spin.contains(QStringLiteral("background-color: #1ee5e5e5;")));
  EXPECT_TRUE(spin.contains(QStringLiteral("selection-color: #0a0a0a;")));
  EXPECT_TRUE(spin.contains(QStringLiteral("selection-background-color: #10b981;")));

  EXPECT_EQ(ThemeStyleSheets::colorName(QColor(1, 2, 3, 128)), QStringLiteral("#80010203"));
  // The second argument replaces the colour's own alpha: 255 makes it opaque and drops the prefix,
  // while 100 is written as 64 in the next check.
  EXPECT_EQ(ThemeStyleSheets::colorName(QColor(1, 2, 3, 128), 255), QStringLiteral("#010203"));
  EXPECT_EQ(ThemeStyleSheets::colorName(QColor(1, 2, 3), 100), QStringLiteral("#64010203"));
}

TEST_F(ThemeStyleSheetsTest, TableAndListTakeTheirRoles)
{
  const QString table = ThemeStyleSheets::tableWidget();
  // Compared as a whole, so the order of the declarations and the spaces between them are fixed as
  // well.
  EXPECT_EQ(rule(table, QStringLiteral("QTableWidget")),
            QStringLiteral("QTableWidget { background-color: #0a0a0a; color: #e5e5e5; "
                           "gridline-color: #e5e5e5; border: 1px solid #e5e5e5; }"));
  EXPECT_EQ(rule(table, QStringLiteral("QTableWidget::item:selected")),
            QStringLiteral("QTableWidget::item:selected { background-color: #64e5e5e5; color: #0a0a0a; }"));

  const QString list = ThemeStyleSheets::listWidget();
  // The list is expected to do without the Primary colour altogether, in contrast to the table
  // above.
  EXPECT_FALSE(list.contains(QStringLiteral("#0a0a0a")));
  EXPECT_TRUE(rule(list, QStringLiteral("QListWidget")).contains(QStringLiteral("border: 1px solid #e5e5e5;")));
  // 7d is an alpha of 125, about half, over Tertiary; the selected item below uses the same colour
  // at full strength.
  EXPECT_TRUE(rule(list, QStringLiteral("QListWidget::item:hover")).contains(QStringLiteral("#7d10b981")));
  EXPECT_EQ(rule(list, QStringLiteral("QListWidget::item:selected")),
            QStringLiteral("QListWidget::item:selected { background-color: #10b981; color: #e5e5e5; }"));
}

TEST_F(ThemeStyleSheetsTest, BuildersFollowTheCurrentTheme)
{
  const QString before = ThemeStyleSheets::messageDialog();
  // The sheet built earlier is a plain string and keeps its colours; only the next call picks up
  // the new theme.
  ThemeManager::instance()->setTheme(10);
  const QString after = ThemeStyleSheets::messageDialog();
  EXPECT_NE(before, after);
  EXPECT_TRUE(after.contains(QStringLiteral("QDialog { background-color: #151515; color: #fff200; }")));
  // The hover colour is Tertiary of theme 10 at alpha 128, written as 80.
  EXPECT_TRUE(after.contains(QStringLiteral("QPushButton:hover { background-color: #80e51e36; }")));
}

/*
 * Colours one text block at a time. A status tag at the very start decides the whole line and ends
 * the work; otherwise the rules run in list order, each painting over the earlier ones, so their
 * order in the constructor is part of the result.
 */
#include "TerminalHighlighter.h"

#include <QLatin1String>

namespace
{
QTextCharFormat foreground(const char* color)
{
  QTextCharFormat format;
  format.setForeground(QBrush(QColor(QLatin1String(color))));
  return format;
}
} // namespace

TerminalHighlighter::TerminalHighlighter(QTextDocument* parent)
  : QSyntaxHighlighter(parent),
    okFormat(foreground("#00c853")),
    errorFormat(foreground("#ff5252")),
    warnFormat(foreground("#ffd740"))
{
  // Later rules win where matches overlap: a number inside a string takes
  // the string's colour.
  rules.append({QRegularExpression(QStringLiteral("(?:^|\\s)(/[\\w/]+)")), foreground("#40c4ff")});
  // The word boundaries leave digits inside a name such as Co60 uncoloured, while 1.5 is matched
  // as one number.
  rules.append({QRegularExpression(QStringLiteral("(\\b\\d+(?:\\.\\d+)?\\b)")), foreground("#f6a400")});
  rules.append({QRegularExpression(QStringLiteral("\"[^\"]*\"")), foreground("#ff80ab")});
  for (Rule& rule : rules) rule.pattern.optimize();
}

void TerminalHighlighter::highlightBlock(const QString& text)
{
  if (text.startsWith(QLatin1String("[OK]"))) {
    setFormat(0, text.length(), okFormat);
    return;
  }
  if (text.startsWith(QLatin1String("[ERROR]"))) {
    setFormat(0, text.length(), errorFormat);
    return;
  }
  if (text.startsWith(QLatin1String("[WARN ]"))) {
    setFormat(0, text.length(), warnFormat);
    return;
  }
  for (const Rule& rule : rules) {
    QRegularExpressionMatchIterator it = rule.pattern.globalMatch(text);
    while (it.hasNext()) {
      const QRegularExpressionMatch match = it.next();
      // Capture 0 is the whole match, so the blank before a path is included; a text colour does
      // not show on it.
      setFormat(match.capturedStart(0), match.capturedLength(0), rule.format);
    }
  }
}

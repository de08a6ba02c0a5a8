#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QVector>

// Colours the terminal's lines: a whole line that begins with a status tag,
// otherwise command paths, numbers and quoted strings within it. Only text
// colours change; the text itself never does.
class TerminalHighlighter : public QSyntaxHighlighter
{
  Q_OBJECT
public:
  struct Rule
  {
    QRegularExpression pattern;
    QTextCharFormat format;
  };

  explicit TerminalHighlighter(QTextDocument* parent);

protected:
  void highlightBlock(const QString& text) override;

private:
  QTextCharFormat okFormat;
  QTextCharFormat errorFormat;
  QTextCharFormat warnFormat;
  QVector<Rule> rules;
};

#include "TerminalHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace
{
// The colour given to each character of a one-line document, "" where none.
QStringList colours(const QString& line)
{
  QTextDocument document;
  auto* highlighter = new TerminalHighlighter(&document);
  document.setPlainText(line);
  highlighter->rehighlight();
  QStringList result;
  for (int i = 0; i < line.size(); ++i) result.append(QString());
  for (const QTextLayout::FormatRange& range : document.firstBlock().layout()->formats()) {
    for (int i = range.start; i < range.start + range.length && i < line.size(); ++i)
      result[i] = range.format.foreground().color().name();
  }
  return result;
}

struct Span
{
  int from;
  int length;
  const char* colour;  // "" for uncoloured
};

struct Case
{
  const char* line;
  std::vector<Span> spans;
};
} // namespace

TEST(TerminalHighlighterTest, ColoursTagsPathsNumbersAndStrings)
{
  const Case cases[] = {
    // A tag colours the whole line, numbers and paths included.
    {"[OK] /run/beamOn 10 done", {{0, 24, "#00c853"}}},
    {"[ERROR] 3 failed", {{0, 16, "#ff5252"}}},
    {"[WARN ] low energy 0.5", {{0, 22, "#ffd740"}}},
    // Tags are case-sensitive: only the inline rules apply.
    {"[ok] 12", {{0, 5, ""}, {5, 2, "#f6a400"}}},
    // Prompt line: "> " uncoloured, the blank before the path coloured with it.
    {"> /run/beamOn 10", {{0, 1, ""}, {1, 12, "#40c4ff"}, {13, 1, ""}, {14, 2, "#f6a400"}}},
    // A string wins over a path and a number inside it.
    {"name \" /a/b 5\"", {{0, 5, ""}, {5, 9, "#ff80ab"}}},
    // Digits glued to letters, and a slash after a letter, are left alone.
    {"10MeV a/b", {{0, 9, ""}}},
    {"x 2.5 mm", {{0, 2, ""}, {2, 3, "#f6a400"}, {5, 3, ""}}},
  };
  for (const Case& c : cases) {
    const QStringList got = colours(QString::fromUtf8(c.line));
    for (const Span& span : c.spans) {
      for (int i = span.from; i < span.from + span.length; ++i)
        EXPECT_EQ(got.value(i).toStdString(), span.colour) << c.line << " at " << i;
    }
  }
}

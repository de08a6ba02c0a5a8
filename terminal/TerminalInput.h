#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

class Geant4QtSession;
class QCompleter;
class QTimer;

// One submitted terminal line.
struct TerminalHistoryEntry
{
  QString command;         // as submitted, without surrounding blanks
  bool succeeded = true;   // false when the kernel reported a failure status
  bool answeredPause = false; // the line only released a kernel pause
  bool askedForHelp = false;  // "help": answered by the terminal, not the kernel
};

// The kernel terminal: the transcript and, on its last line, the command
// line after the prompt. Return submits the command line to the session and
// leaves it in the transcript; the session's output and error text come back
// as transcript lines under it, above the command line, so that nothing
// submitted or still being typed is lost when text arrives. Keeps
// the history (Up/Down) and completes command paths over the kernel's whole
// command tree (Tab, or automatically from three characters on).
//
// Kernel output can arrive in floods (a verbose run prints hundreds of
// thousands of lines). Text that follows closely on earlier text is gathered
// and appended in batches of bounded size, so that no single append holds up
// the event loop; the transcript keeps at most maximumTranscriptLines lines,
// and text waiting to be appended is bounded the same way (its oldest lines
// would be pushed out of the transcript at once anyway).
class TerminalInput : public QPlainTextEdit
{
  Q_OBJECT
public:
  explicit TerminalInput(QWidget* parent = nullptr);

  void setSession(Geant4QtSession* newSession);
  Geant4QtSession* currentSession() const { return session; }

  // The command line's text without the prompt (the whole last line when the
  // prompt has been erased). Text still waiting to be appended is not seen.
  QString currentCommand() const;
  void showCompletions();
  void insertCompletion(const QString& completion);
  void addToHistory(const QString& command, bool failed);
  void showPrompt();
  void clearCurrentLine();
  QStringList buildG4CommandList() const;

  // Appends all kernel text still waiting, now.
  void flushPendingOutput();
  bool hasPendingOutput() const { return !pendingText.isEmpty(); }

  const QList<TerminalHistoryEntry>& commandHistory() const { return history; }
  QCompleter* commandCompleter() const { return completer; }
  const QStringList& commandList() const { return g4Commands; }
  const QString& promptText() const { return prompt; }
  int historyPosition() const { return historyIndex; }

  // Text arriving sooner than this after the last append waits for the next batch.
  static constexpr int batchIntervalMs = 20;
  // About what the document takes in well under the event loop's budget.
  static constexpr int maximumBatchLines = 300;
  static constexpr int maximumTranscriptLines = 10000;

public slots:
  void appendG4Output(const QString& line);
  void appendG4Error(const QString& line);
  void updateCompletionPopup();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void submit();
  void historyBack();
  void historyForward();
  void replaceCommandLine(const QString& command);
  void queueTranscriptText(const QString& text);
  // Appends waiting texts, oldest first, up to about maxLines lines.
  void appendPendingBatch(int maxLines);

  QCompleter* completer = nullptr;
  QList<TerminalHistoryEntry> history;
  Geant4QtSession* session = nullptr;
  const QString prompt;
  int historyIndex = -1;
  QStringList g4Commands;

  // Each waiting text with the number of transcript lines it will take.
  QStringList pendingText;
  QList<int> pendingTextLines;
  int pendingLines = 0;
  QTimer* batchTimer = nullptr;
  QElapsedTimer sinceLastAppend;
};

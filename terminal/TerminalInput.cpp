/*
 * Runs the terminal as a single text document whose last block is the command line and whose
 * earlier blocks are the transcript. Kernel text is queued, then inserted in batches above the
 * prompt, so that heavy output does not cost one document edit per message. Return passes the line
 * to the session, which may stay inside that call through a pause while further lines are
 * submitted; history entries are therefore made before the call and completed after it. Completion
 * and history both replace the whole last block.
 */
#include "TerminalInput.h"

#include "Geant4QtSession.h"
#include "TerminalHighlighter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include "G4UIcommand.hh"
#include "G4UIcommandTree.hh"
#include "G4UImanager.hh"

namespace
{
// The slash counts as part of a word, so a full command path is completed as one.
bool isWordCharacter(QChar c)
{
  return c.isLetterOrNumber() || c == QLatin1Char('/') || c == QLatin1Char('_');
}

void collectCommands(G4UIcommandTree* tree, QStringList& out)
{
  if (tree == nullptr) return;
  // The kernel's command tree numbers its entries from 1, hence the inclusive upper bound.
  for (int i = 1; i <= tree->GetCommandEntry(); ++i) {
    if (G4UIcommand* command = tree->GetCommand(i))
      out.append(QString::fromStdString(command->GetCommandPath()));
  }
  for (int i = 1; i <= tree->GetTreeEntry(); ++i) collectCommands(tree->GetTree(i), out);
}
} // namespace

TerminalInput::TerminalInput(QWidget* parent)
  : QPlainTextEdit(parent), prompt(QStringLiteral("> ")), g4Commands(buildG4CommandList())
{
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWordWrapMode(QTextOption::NoWrap);
  setUndoRedoEnabled(false);
  document()->setUndoRedoEnabled(false);
  // Past this limit the document drops its oldest blocks, which keeps the command line at the end.
  setMaximumBlockCount(maximumTranscriptLines);
  setCursorWidth(QFontMetrics(font()).averageCharWidth());

  showPrompt();
  // The document is the highlighter's parent and deletes it.
  new TerminalHighlighter(document());

  completer = new QCompleter(g4Commands, this);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setWrapAround(false);
  completer->setCompletionMode(QCompleter::PopupCompletion);

  // The completer announces a choice by index or by text; both end in insertCompletion.
  connect(completer, QOverload<const QModelIndex&>::of(&QCompleter::activated), this,
          [this](const QModelIndex& index) {
            if (index.isValid()) insertCompletion(index.data(Qt::DisplayRole).toString());
          });
  connect(completer, QOverload<const QString&>::of(&QCompleter::activated), this,
          &TerminalInput::insertCompletion);
  // Connected only after the first prompt is in and the completer exists, since the slot uses the
  // completer.
  connect(this, &QPlainTextEdit::textChanged, this, &TerminalInput::updateCompletionPopup);
  completer->setWidget(this);

  batchTimer = new QTimer(this);
  batchTimer->setSingleShot(true);
  connect(batchTimer, &QTimer::timeout, this, [this] { appendPendingBatch(maximumBatchLines); });
}

void TerminalInput::setSession(Geant4QtSession* newSession)
{
  session = newSession;
  if (session == nullptr) return;
  connect(session, &Geant4QtSession::outputReceived, this, &TerminalInput::appendG4Output);
  connect(session, &Geant4QtSession::errorReceived, this, &TerminalInput::appendG4Error);
}

QStringList TerminalInput::buildG4CommandList() const
{
  QStringList commands;
  collectCommands(G4UImanager::GetUIpointer()->GetTree(), commands);
  commands.sort(Qt::CaseInsensitive);
  return commands;
}

QString TerminalInput::currentCommand() const
{
  const QString line = document()->lastBlock().text();
  // Gives the text without the prompt, or the whole line if the prompt has been edited away.
  if (line.startsWith(prompt)) return line.mid(prompt.length());
  return line;
}

void TerminalInput::showPrompt()
{
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(document()->isEmpty() ? prompt : QStringLiteral("\n") + prompt);
  moveCursor(QTextCursor::End);
}

void TerminalInput::clearCurrentLine()
{
  QTextCursor cursor = textCursor();
  cursor.movePosition(QTextCursor::End);
  setTextCursor(cursor);
  // Selects back to the start of the block, so the prompt goes too; replaceCommandLine puts it
  // back.
  cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  setTextCursor(cursor);
}

void TerminalInput::appendG4Output(const QString& line) { queueTranscriptText(line); }

void TerminalInput::appendG4Error(const QString& line)
{
  queueTranscriptText(QStringLiteral("ERROR: ") + line);
}

void TerminalInput::queueTranscriptText(const QString& text)
{
  // Kernel texts mostly end with their line break; the transcript gives each
  // text its own lines, so that break would only add a blank line.
  const QString body = text.endsWith(QLatin1Char('\n')) ? text.left(text.size() - 1) : text;
  const int lines = body.count(QLatin1Char('\n')) + 1;
  pendingText.append(body);
  pendingTextLines.append(lines);
  pendingLines += lines;
  // Drops old texts only while the rest would still fill the transcript. If the limit were 1000,
  // queued texts of 600, 500 and 700 lines would lose the first (1200 remain) but keep the second
  // (700 would be too few). The newest text is always kept.
  while (pendingText.size() > 1 && pendingLines - pendingTextLines.first() >= maximumTranscriptLines) {
    pendingLines -= pendingTextLines.takeFirst();
    pendingText.removeFirst();
  }
  // The first text after a quiet interval appears at once; those that follow closely wait for the
  // timer.
  if (!sinceLastAppend.isValid() || sinceLastAppend.elapsed() >= batchIntervalMs)
    appendPendingBatch(maximumBatchLines);
  if (!pendingText.isEmpty() && !batchTimer->isActive()) batchTimer->start(batchIntervalMs);
}

// With the full line count as its limit, the batch takes the whole queue.
void TerminalInput::flushPendingOutput() { appendPendingBatch(pendingLines); }

void TerminalInput::appendPendingBatch(int maxLines)
{
  if (pendingText.isEmpty()) {
    batchTimer->stop();
    return;
  }
  QStringList texts;
  int lines = 0;
  // Texts are never split, and the first goes in even if it alone exceeds the limit. With a limit
  // of 200, texts of 150 and 60 lines go in separate batches.
  do {
    lines += pendingTextLines.takeFirst();
    texts.append(pendingText.takeFirst());
  } while (!pendingText.isEmpty() && lines + pendingTextLines.first() <= maxLines);
  pendingLines -= lines;

  // Without this, inserting kernel text would emit textChanged and run the completion search for
  // something nobody typed.
  const bool wasBlocked = blockSignals(true);
  // Kernel text goes in above the command line: the submitted lines above
  // stay where they are, and the prompt with whatever is being typed on it
  // stays last, the typist's cursor with it.
  const bool typing = textCursor().block() == document()->lastBlock();
  // This cursor stands at the start of the last block, so the inserted text and its final break
  // push the prompt down intact.
  QTextCursor cursor(document()->lastBlock());
  cursor.insertText(texts.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  if (typing)
    ensureCursorVisible();
  blockSignals(wasBlocked);
  sinceLastAppend.start();

  if (pendingText.isEmpty())
    batchTimer->stop();
  else if (!batchTimer->isActive())
    batchTimer->start(batchIntervalMs);
}

void TerminalInput::addToHistory(const QString& command, bool failed)
{
  TerminalHistoryEntry entry;
  entry.command = command;
  entry.succeeded = !failed;
  history.append(entry);
  // One past the newest entry means a fresh line, so the next Up recalls this command.
  historyIndex = history.size();
}

void TerminalInput::replaceCommandLine(const QString& command)
{
  clearCurrentLine();
  insertPlainText(prompt + command);
}

void TerminalInput::insertCompletion(const QString& completion)
{
  // Empties the queue first, so kernel output already received stands above the completed line.
  flushPendingOutput();
  replaceCommandLine(completion);
}

void TerminalInput::updateCompletionPopup()
{
  const int pos = textCursor().position();
  const QString text = toPlainText();
  // Widens from the cursor in both directions: with the cursor in the middle of /run/beamOn the
  // whole path is the word.
  int start = qMin(pos, text.length());
  int end = start;
  while (start > 0 && isWordCharacter(text.at(start - 1))) --start;
  while (end < text.length() && isWordCharacter(text.at(end))) ++end;
  const QString word = text.mid(start, end - start);

  QAbstractItemView* popup = completer->popup();
  if (word.length() < 3) {
    popup->hide();
    return;
  }
  completer->setCompletionPrefix(word);
  // A word that is already a full command needs no popup; this also closes it after a completion
  // has been inserted.
  for (const QString& command : qAsConst(g4Commands)) {
    if (command.compare(word, Qt::CaseInsensitive) == 0) {
      popup->hide();
      return;
    }
  }
  QRect rect = cursorRect();
  rect.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width());
  completer->complete(rect);
}

void TerminalInput::showCompletions()
{
  flushPendingOutput();
  QAbstractItemView* popup = completer->popup();
  // With the popup open, Tab accepts the current completion; otherwise it opens the popup, using
  // the whole command line as the prefix instead of the word at the cursor.
  if (popup->isVisible()) {
    popup->setCurrentIndex(completer->completionModel()->index(0, 0));
    emit completer->activated(completer->currentCompletion());
    return;
  }
  completer->setCompletionPrefix(currentCommand());
  completer->complete();
}

void TerminalInput::historyBack()
{
  // At the oldest entry Up leaves the line as it is.
  if (history.isEmpty() || historyIndex <= 0) return;
  --historyIndex;
  replaceCommandLine(history.at(historyIndex).command);
}

void TerminalInput::historyForward()
{
  // Going past the newest entry clears the line: with three entries, Down at index 2 moves to
  // index 3 and shows an empty prompt.
  if (history.isEmpty() || historyIndex >= history.size() - 1) {
    historyIndex = history.size();
    replaceCommandLine(QString());
    return;
  }
  ++historyIndex;
  replaceCommandLine(history.at(historyIndex).command);
}

void TerminalInput::submit()
{
  // Output that arrived earlier must go in above the submitted line, before the new prompt moves
  // that line into the transcript.
  flushPendingOutput();
  const QString cmd = currentCommand().trimmed();
  // The submitted line stays in the transcript as it was typed; what the
  // command prints goes in under it, above the fresh prompt.
  showPrompt();
  if (!cmd.isEmpty()) {
    if (session == nullptr) {
      appendG4Error(QStringLiteral("no kernel session is connected; \"%1\" was not applied").arg(cmd));
    } else {
      // The entry is recorded before the command runs: a run may pause, and
      // the lines typed during the pause come after it in the history.
      const int slot = history.size();
      TerminalHistoryEntry entry;
      entry.command = cmd;
      // Asked before the command runs, because processing the line can itself change the pause
      // state.
      entry.answeredPause = session->isPaused() && Geant4QtSession::releasesPause(cmd);
      entry.askedForHelp = !entry.answeredPause && Geant4QtSession::asksForHelp(cmd);
      history.append(entry);
      historyIndex = history.size();
      const int status = session->processUserInput(cmd);
      // Reached by index, not through a reference: lines submitted during a pause append to the
      // history and may move its storage.
      history[slot].succeeded = status == 0;
      // Browsing or nested submissions may have moved the position during the call.
      historyIndex = history.size();
    }
  }
  // Shows what the command printed now instead of at the next timer tick.
  flushPendingOutput();
}

void TerminalInput::keyPressEvent(QKeyEvent* event)
{
  flushPendingOutput();
  QAbstractItemView* popup = completer->popup();
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // While the popup is open, Return picks its selected row and does not submit the line.
    if (popup->isVisible()) {
      const QModelIndex index = popup->currentIndex();
      if (index.isValid()) emit completer->activated(index);
    } else {
      submit();
    }
    event->accept();
    return;
  // Up and Down walk the history, so they do not move the cursor between transcript lines.
  case Qt::Key_Up:
    historyBack();
    event->accept();
    return;
  case Qt::Key_Down:
    historyForward();
    event->accept();
    return;
  case Qt::Key_Tab:
    showCompletions();
    event->accept();
    return;
  case Qt::Key_Left:
    // Closes the popup, yet the key still goes to the editor and moves the cursor.
    if (popup->isVisible()) popup->hide();
    break;
  default:
    break;
  }
  QPlainTextEdit::keyPressEvent(event);
}

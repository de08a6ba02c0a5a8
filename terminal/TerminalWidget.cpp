/*
 * Builds the terminal panel and turns its contents into files. The buttons work on one
 * TerminalInput, which holds the transcript and the command history; the panel keeps no copy of
 * either. Saving asks for a file name first, then builds the text from that input and hands it to
 * writeTextFile, whose non-empty result becomes the warning shown. Colours are set in applyTheme,
 * which runs once at the end of construction and again on each theme change.
 */
#include "TerminalWidget.h"

#include "AtomicFileWriter.h"
#include "PrimaryButton.h"
#include "TavoMessageBox.h"
#include "TerminalInput.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

TerminalWidget::TerminalWidget(QWidget* parent) : QWidget(parent)
{
  setAutoFillBackground(true);

  titleLabel = new QLabel(QStringLiteral("Shell (TAB to autocomplete, \u2191\u2193 for history):"), this);
  QFont titleFont = titleLabel->font();
  titleFont.setPixelSize(14);
  titleFont.setWeight(75);
  titleLabel->setFont(titleFont);
  titleLabel->setMinimumHeight(0);
  titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

  // Passing the panel as parent makes it the owner of the buttons, so nothing here deletes them.
  auto makeButton = [this](const QString& text, const QString& toolTip) {
    auto* button = new PrimaryButton(text, this);
    button->setToolTip(toolTip);
    button->setMinimumHeight(0);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return button;
  };
  PrimaryButton* saveLogButton =
    makeButton(QStringLiteral("Save Log as .TXT"), QStringLiteral("Export GEANT4 logs from this session to a .txt file"));
  PrimaryButton* saveMacroButton =
    makeButton(QStringLiteral("Save as .MAC"), QStringLiteral("Export command history as a GEANT4 .mac script"));
  historyButton = makeButton(QStringLiteral("History \u25BC"), QStringLiteral("Re-run a previously entered command"));
  PrimaryButton* commandsButton =
    makeButton(QStringLiteral("Commands \u25BC"), QStringLiteral("Browse all available GEANT4 commands"));

  terminalInput = new TerminalInput(this);
  terminalInput->setMinimumHeight(3);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(0, 0, 0, 0);
  header->addWidget(titleLabel);
  header->addWidget(saveLogButton);
  header->addWidget(saveMacroButton);
  header->addWidget(historyButton);
  header->addWidget(commandsButton);
  layout->addLayout(header);
  layout->addWidget(terminalInput);

  // An explicit minimum height takes precedence over the one the layout works out, so the page may
  // squeeze the panel down to 45 pixels even when header and input would ask for more.
  setMinimumHeight(45);

  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &TerminalWidget::applyTheme);
  connect(saveLogButton, &QPushButton::clicked, this, &TerminalWidget::saveLog);
  connect(saveMacroButton, &QPushButton::clicked, this, &TerminalWidget::saveMacro);
  connect(historyButton, &QPushButton::clicked, this, &TerminalWidget::showHistoryMenu);
  connect(commandsButton, &QPushButton::clicked, this, &TerminalWidget::onCommandsClicked);

  // Must come after the title and the input exist, since applyTheme uses both without a check.
  applyTheme();
}

void TerminalWidget::applyTheme()
{
  terminalInput->setStyleSheet(ThemeStyleSheets::plainTextEdit());
  const ThemeManager* theme = ThemeManager::instance();
  // The page behind the panel takes the theme's background, so the title
  // must take its text colour or it vanishes in dark themes.
  QPalette titlePalette = titleLabel->palette();
  titlePalette.setColor(QPalette::WindowText, theme->secondary());
  titleLabel->setPalette(titlePalette);
  const QString p = ThemeStyleSheets::colorName(theme->primary(), 255);
  const QString s = ThemeStyleSheets::colorName(theme->secondary(), 255);
  const QString t = ThemeStyleSheets::colorName(theme->tertiary(), 255);
  // The completion popup is a window of its own and does not inherit the input's style sheet, so
  // it needs one here. The three-argument arg() fills the numbered places in one pass; each colour
  // may be used several times.
  terminalInput->commandCompleter()->popup()->setStyleSheet(
    QStringLiteral("QAbstractItemView { background-color: %1; color: %2; border: 1px solid %2; "
                   "selection-background-color: %3; selection-color: %1; padding: 2px; }"
                   "QScrollBar:vertical { background: %1; width: 8px; margin: 0; }"
                   "QScrollBar::handle:vertical { background: %2; min-height: 20px; border-radius: 4px; }"
                   "QScrollBar:horizontal { background: %1; height: 8px; margin: 0; }"
                   "QScrollBar::handle:horizontal { background: %2; min-width: 20px; border-radius: 4px; }")
      .arg(p, s, t));
  update();
}

// Although const, this changes the terminal: waiting kernel text is appended first, otherwise a
// log saved during a flood would lack its newest lines. The result is the transcript as it stands,
// prompts and a half-typed command included, and reaches back no further than
// TerminalInput::maximumTranscriptLines.
QString TerminalWidget::logText() const
{
  terminalInput->flushPendingOutput();
  return terminalInput->toPlainText();
}

QString TerminalWidget::macroText() const
{
  QString text;
  for (const TerminalHistoryEntry& entry : terminalInput->commandHistory()) {
    // Pause answers and help requests are not kernel commands: replaying
    // them would fail.
    if (entry.answeredPause || entry.askedForHelp) continue;
    // A failed command stays visible but is not run on replay: a failed "/gun/energy x" becomes "#
    // /gun/energy x   # [FAILED]".
    if (entry.succeeded)
      text += entry.command;
    else
      text += QStringLiteral("# ") + entry.command + QStringLiteral("   # [FAILED]");
    // Each entry ends its own line, so an empty history gives an empty text and a non-empty one
    // ends with a newline.
    text += QLatin1Char('\n');
  }
  return text;
}

QString TerminalWidget::writeTextFile(const QString& fileName, const QString& text)
{
  QString reason;
  if (!AtomicFileWriter::save(fileName, text.toUtf8(), &reason)) return reason;
  return QString();
}

// The text is taken only after the dialog closes, so output that arrives while the user picks a
// name is in the log too.
void TerminalWidget::saveLog()
{
  // The time is written with a hyphen, as in 14-05, because a colon is not allowed in Windows file
  // names.
  const QString proposed =
    QStringLiteral("log_%1.txt").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm")));
  const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Save GEANT4 Log"), proposed,
                                                        QStringLiteral("Text Files (*.txt);;All Files (*)"));
  // An empty name means the dialog was cancelled, which is not a failure and gets no message.
  if (fileName.isEmpty()) return;
  const QString failure = writeTextFile(fileName, logText());
  if (!failure.isEmpty())
    TavoMessageBox::warning(this, QStringLiteral("Save Failed"),
                            QStringLiteral("Could not write the log to:\n%1\n%2").arg(fileName, failure));
}

void TerminalWidget::saveMacro()
{
  const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Save Macro File"),
                                                        QStringLiteral("commands.mac"),
                                                        QStringLiteral("GEANT4 Macro Files (*.mac);;All Files (*)"));
  if (fileName.isEmpty()) return;
  const QString failure = writeTextFile(fileName, macroText());
  if (!failure.isEmpty())
    TavoMessageBox::warning(this, QStringLiteral("Save Failed"),
                            QStringLiteral("Could not open file for writing:\n%1\n%2").arg(fileName, failure));
}

void TerminalWidget::showHistoryMenu()
{
  // On the heap and guarded: the panel may go while the menu is open.
  QPointer<QMenu> menu = new QMenu(this);
  const QList<TerminalHistoryEntry>& history = terminalInput->commandHistory();
  // Newest first: after commands a, b, c the menu reads c, b, a. Repeated commands appear as often
  // as they were entered.
  for (int i = history.size() - 1; i >= 0; --i) {
    // Copied because the action's lambda keeps it; a reference into the history could dangle once
    // the list changes.
    const QString command = history.at(i).command;
    QAction* action = menu->addAction(command);
    // Choosing an entry only inserts the text at the input's cursor; it is not submitted, so the
    // user can still edit it before pressing Return. With the input as context the connection ends
    // when the input is destroyed.
    connect(action, &QAction::triggered, terminalInput, [this, command] {
      terminalInput->insertPlainText(command);
    });
  }
  menu->setStyleSheet(ThemeStyleSheets::menu());
  // The point is the button's lower left corner in screen coordinates, so the menu drops down
  // beneath it. exec() runs its own event loop and returns when the menu closes.
  menu->exec(historyButton->mapToGlobal(QPoint(0, historyButton->height())));
  // If the panel went meanwhile, it took its child menu along and the guarded pointer is null,
  // which delete accepts.
  delete menu.data();
}

void TerminalWidget::onCommandsClicked() { terminalInput->showCompletions(); }

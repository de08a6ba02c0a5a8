/*
 * Lets the user edit one line of text in a popup and reports the result through a signal. Applying
 * emits the text and then closes; a filter on the whole application closes the popup on an outside
 * press without a signal. Closing also deletes the object, so it must be created with new and not
 * used afterwards.
 */
#include "TitleEditorPopup.h"

#include "PrimaryButton.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

TitleEditorPopup::TitleEditorPopup(const QString& placeholder, const QString& text, QWidget* parent)
  : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);

  lineEdit = new QLineEdit(this);
  lineEdit->setPlaceholderText(placeholder);
  lineEdit->setText(text);
  lineEdit->setClearButtonEnabled(true);
  // Typing at once replaces the old title.
  lineEdit->selectAll();

  applyButton = new PrimaryButton(QStringLiteral("Apply"), this);

  connect(applyButton, &QPushButton::clicked, this, &TitleEditorPopup::onApplyClicked);
  connect(lineEdit, &QLineEdit::returnPressed, this, &TitleEditorPopup::onApplyClicked);
  // The button is found as a child of the line edit, so it must have been enabled before this
  // search.
  if (auto* clearButton = lineEdit->findChild<QToolButton*>())
    connect(clearButton, &QToolButton::clicked, this, &TitleEditorPopup::onApplyClicked);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lineEdit);
  layout->addWidget(applyButton);
  layout->setContentsMargins(5, 5, 5, 5);

  qApp->installEventFilter(this);
  adjustSize();

  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &TitleEditorPopup::applyTheme);
  applyTheme();
}

TitleEditorPopup::~TitleEditorPopup()
{
  qApp->removeEventFilter(this);
}

void TitleEditorPopup::applyTheme()
{
  ThemeManager* theme = ThemeManager::instance();
  QPalette pal = palette();
  pal.setColor(QPalette::All, QPalette::Window, theme->primary());
  pal.setColor(QPalette::All, QPalette::WindowText, theme->secondary());
  setPalette(pal);
  lineEdit->setStyleSheet(ThemeStyleSheets::lineEdit());
  update();
}

void TitleEditorPopup::onApplyClicked()
{
  // Emitted before close(), while the popup is still open.
  emit titleApplied(lineEdit->text().trimmed());
  close();
}

bool TitleEditorPopup::eventFilter(QObject* watched, QEvent* event)
{
  // The line edit and the button lie inside the popup: one test covers all three.
  if (event->type() == QEvent::MouseButtonPress && isVisible()
      && !frameGeometry().contains(static_cast<QMouseEvent*>(event)->globalPos())) {
    close();
    // Swallows the press, so it does not also act on whatever lies under the pointer.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

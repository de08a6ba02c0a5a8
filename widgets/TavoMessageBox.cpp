#include "TavoMessageBox.h"

#include "PrimaryButton.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const styleTemplate = R"(
    QPushButton {
        background-color: %2;
        color: %1;
    }
    QPushButton:hover {
        background-color: %2;
    }
    QLabel {
        color: %2;
    }
    QDialog {
        background-color: %1;
        color: %2;
    })";

TavoMessageBox::ExecHandler& execHandler()
{
  static TavoMessageBox::ExecHandler handler;
  return handler;
}

} // namespace

TavoMessageBox::TavoMessageBox(QWidget* parent, bool toast)
  : QDialog(parent)
{
  m_toast = false;
  if (toast) {
    setModal(false);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_AcceptTouchEvents);
  } else {
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  }
  setAutoFillBackground(true);

  const ThemeManager* theme = ThemeManager::instance();
  setStyleSheet(QString::fromLatin1(styleTemplate)
                  .arg(ThemeStyleSheets::colorName(theme->primary(), 255))
                  .arg(ThemeStyleSheets::colorName(theme->secondary(), 255)));
  update();
}

namespace {

void clearLayout(QLayout* layout)
{
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget())
      delete widget;
    else if (QLayout* inner = item->layout())
      clearLayout(inner);
    delete item;
  }
}

} // namespace

void TavoMessageBox::setContent(const QString& title, const QString& message, const QString& iconText,
                                bool toast)
{
  setWindowTitle(title);
  // A box shown again (the one run toast serves every run) takes the new
  // content in place of the old: a second layout would be refused, and the
  // old message shown with the new one's widgets left over.
  if (m_mainLayout != nullptr) {
    clearLayout(m_mainLayout);
    delete m_mainLayout;
    m_okButton = nullptr;
    m_buttonRow = nullptr;
  }
  m_mainLayout = new QVBoxLayout;

  if (!iconText.isEmpty()) {
    auto* iconLabel = new QLabel(iconText);
    m_mainLayout->addWidget(iconLabel, 0, Qt::AlignHCenter);
  }

  auto* messageLabel = new QLabel(message);
  messageLabel->setWordWrap(true);
  m_mainLayout->addWidget(messageLabel);

  if (toast) {
    QFont font = messageLabel->font();
    font.setStyle(QFont::StyleItalic);
    messageLabel->setFont(font);
    setLayout(m_mainLayout);
    resize(300, 70);
    return;
  }

  m_okButton = new PrimaryButton(QStringLiteral("OK"), this);
  connect(m_okButton, &QAbstractButton::clicked, this, &QDialog::accept);
  m_buttonRow = new QHBoxLayout;
  m_buttonRow->setSpacing(10);
  m_buttonRow->addWidget(m_okButton, 0, Qt::AlignRight);
  m_mainLayout->addLayout(m_buttonRow);
  setLayout(m_mainLayout);
  resize(300, 150);
}

void TavoMessageBox::addButtonRow()
{
  m_buttonRow = new QHBoxLayout;
  m_buttonRow->setSpacing(10);
  m_mainLayout->addLayout(m_buttonRow);
}

void TavoMessageBox::showToast(const QString& title, const QString& message)
{
  setContent(title, message, QString(), true);
  installEventFilter(this);
  m_toast = true;

  // Always the primary screen's corner, whichever window raised the toast.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.right() - width() - 20, area.top() + 20);
  }
  QTimer::singleShot(3000, this, &QWidget::hide);
  show();
}

bool TavoMessageBox::eventFilter(QObject* watched, QEvent* event)
{
  if (m_toast && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)) {
    hide();
    deleteLater();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TavoMessageBox::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  // Qt does not grow a window for word-wrapped text, so a long message would
  // lose its last lines below the initial size: make room for all of it.
  if (QLayout* layout = this->layout(); layout && layout->hasHeightForWidth()) {
    const int needed = layout->totalHeightForWidth(width());
    if (needed > height())
      resize(width(), needed);
  }
}

void TavoMessageBox::setExecHandler(ExecHandler handler)
{
  execHandler() = std::move(handler);
}

void TavoMessageBox::showModal(QWidget* parent, const QString& title, const QString& message,
                               const QString& iconText, bool toast)
{
  // On the heap and guarded: a parent closed while the box runs deletes the
  // box with its children, and nothing may delete it a second time.
  QPointer<TavoMessageBox> box = new TavoMessageBox(parent, toast);
  box->setContent(title, message, iconText, toast);
  if (execHandler())
    execHandler()(*box);
  else
    box->exec();
  delete box.data();
}

void TavoMessageBox::information(QWidget* parent, const QString& title, const QString& message, bool toast)
{
  showModal(parent, title, message, QString(), toast);
}

void TavoMessageBox::warning(QWidget* parent, const QString& title, const QString& message)
{
  showModal(parent, title, message, QStringLiteral("\u26A0\uFE0F"), false);
}

void TavoMessageBox::critical(QWidget* parent, const QString& title, const QString& message)
{
  showModal(parent, title, message, QStringLiteral("\u26D4"), false);
}

#include "FieldGuard.h"

#include "CtrlWidget.h"
#include "DirectionInputValidator.h"
#include "NumberInputLocale.h"
#include "TavoGridControl.h"
#include "TavoVector3Control.h"
#include "ThemeManager.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QFocusEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <cmath>

namespace {

const char* const noticeObjectName = "fieldNotice";
constexpr int noticeLifetimeMs = 6000;

// QDoubleValidator's own defaults stand for "no range".
bool isOpenBound(double bound)
{
  return !std::isfinite(bound) || std::abs(bound) >= 1e300;
}

// A label's text as a name: one line, no trailing colon.
QString labelName(const QLabel* label)
{
  if (!label)
    return QString();
  QString text = label->text().section(QLatin1Char('\n'), 0, 0).trimmed();
  if (text.endsWith(QLatin1Char(':')))
    text.chop(1);
  return text.trimmed();
}

// The row label of a field inside a vector or shape editor ("X:", "Diameter:").
const QLabel* rowLabelOf(const QLineEdit* edit)
{
  const QWidget* parent = edit->parentWidget();
  if (!parent)
    return nullptr;
  for (const QLabel* label : parent->findChildren<QLabel*>()) {
    if (label->buddy() == edit)
      return label;
  }
  return nullptr;
}

const CtrlWidget* panelOf(const QWidget* widget)
{
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (const auto* panel = qobject_cast<const CtrlWidget*>(w))
      return panel;
  }
  return nullptr;
}

bool isEditingKey(const QKeyEvent* key)
{
  if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
    return true;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return key->key() == Qt::Key_V || key->key() == Qt::Key_X;
  return !key->text().isEmpty() && key->text().at(0).isPrint();
}

} // namespace

FieldGuard::FieldGuard(QLineEdit* edit, const QLabel* label, std::function<QString()> lastGoodText)
  : QObject(edit)
  , m_edit(edit)
  , m_label(label)
  , m_lastGoodText(std::move(lastGoodText))
  , m_plainToolTip(edit->toolTip())
{
  setObjectName(QStringLiteral("fieldGuard"));
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textChanged, this, &FieldGuard::clearNoticeWhenAccepted);
  connect(edit, &QLineEdit::inputRejected, this, &FieldGuard::reportRefusedKey);
  // Text pasted or dropped with the mouse starts an edit too; the value in
  // force was taken when the field got the focus.
  connect(edit, &QLineEdit::textEdited, this, [this] { m_editing = true; });
}

FieldGuard* FieldGuard::attach(QLineEdit* edit, const QLabel* label, std::function<QString()> lastGoodText)
{
  return new FieldGuard(edit, label, std::move(lastGoodText));
}

FieldGuard* FieldGuard::of(const QLineEdit* edit)
{
  return edit ? edit->findChild<FieldGuard*>(QStringLiteral("fieldGuard"), Qt::FindDirectChildrenOnly) : nullptr;
}

void FieldGuard::setRule(std::function<QString(const QString& text)> rule)
{
  m_rule = std::move(rule);
}

bool FieldGuard::accepts() const
{
  if (m_spoiled || !m_edit->hasAcceptableInput())
    return false;
  return !m_rule || m_rule(m_edit->text()).isEmpty();
}

QString FieldGuard::fieldName() const
{
  QStringList parts;
  if (const CtrlWidget* panel = panelOf(m_edit)) {
    if (panel->titleLabel && !panel->titleLabel->text().trimmed().isEmpty())
      parts << panel->titleLabel->text().trimmed();
  }
  if (!labelName(m_label).isEmpty())
    parts << labelName(m_label);
  const QString row = labelName(rowLabelOf(m_edit));
  if (!row.isEmpty())
    parts << row;
  return parts.isEmpty() ? QStringLiteral("This field") : parts.join(QStringLiteral(" › "));
}

bool FieldGuard::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_edit) {
    switch (event->type()) {
    case QEvent::FocusIn:
      if (!m_editing)
        m_startText = m_lastGoodText();
      break;
    case QEvent::FocusOut: {
      // A context menu (to paste, say) or another window taking the focus for
      // a while does not end the edit; the focus moving on in this window does.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        finishEdit();
      break;
    }
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        finishEdit();
      }
      else if (isEditingKey(key)) {
        if (!m_editing)
          beginEdit();
        // Deleting after a refusal is the user correcting the text: what is
        // typed from then on counts again. Typing straight on ("-" refused,
        // then "5") does not undo the refusal.
        if (m_spoiled && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)) {
          m_spoiled = false;
          m_refusedKeys.clear();
        }
        m_lastKeyText = key->text();
        // The field handles the key before the event loop runs again: a
        // refusal until then is this key's, any later one a program's.
        m_keyPending = true;
        QTimer::singleShot(0, this, [this] { m_keyPending = false; });
      }
      break;
    }
    default:
      break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void FieldGuard::beginEdit()
{
  m_editing = true;
  m_spoiled = false;
  m_refusedKeys.clear();
  m_startText = m_lastGoodText();
}

void FieldGuard::reportRefusedKey()
{
  // Text a program sets that the validator refuses (a loaded oblique
  // direction) is shown as it is; only the user's keys are refused.
  if (!m_keyPending)
    return;
  if (!m_editing)
    beginEdit();
  // While the field refuses a key it reads as the text that key would have
  // made: the first refusal is told as that text ("99999999999" rather than
  // the last "9"), later refused keys are added to it.
  if (!m_spoiled)
    m_refusedKeys = m_edit->text();
  else if (!m_lastKeyText.isEmpty() && m_lastKeyText.at(0).isPrint())
    m_refusedKeys += m_lastKeyText;
  const bool spoiledNow = !m_spoiled;
  m_spoiled = true;
  m_lastKeyText.clear();
  // The text did not change, so the panel has not heard of the refusal: told
  // again, it puts back the value in force at the start of the edit ("12" of
  // a refused "12x" does not stay).
  if (spoiledNow)
    emit m_edit->textChanged(m_edit->text());
  const QString what = m_refusedKeys.isEmpty() ? QStringLiteral("That text") : QStringLiteral("\"%1\"").arg(m_refusedKeys);
  tell(QStringLiteral("%1: %2 cannot be typed here: enter %3. The value in force, %4, stays.")
         .arg(fieldName(), what, allowedInput(), m_startText));
}

void FieldGuard::finishEdit()
{
  // Text the user did not edit is the value in force, whatever it reads: a
  // loaded direction such as 0.6 stays until the user enters another.
  if (!m_editing)
    return;
  m_editing = false;
  if (accepts()) {
    m_refusedKeys.clear();
    return;
  }
  const QString refused = m_spoiled && !m_refusedKeys.isEmpty() ? m_refusedKeys : m_edit->text();
  const QString restored = m_startText;
  const QString what = refused.trimmed().isEmpty() ? QStringLiteral("An empty field")
                                                   : QStringLiteral("\"%1\"").arg(refused);
  const QString notice = QStringLiteral("%1: %2 was not accepted: enter %3. The value in force, %4, is shown again.")
                           .arg(fieldName(), what, allowedInput(), restored);
  m_spoiled = false;
  m_refusedKeys.clear();
  m_edit->setText(restored);
  m_startText = restored;
  // Told after the text is back: the text change clears an old notice.
  tell(notice);
}

QString FieldGuard::allowedInput() const
{
  if (m_rule && m_edit->hasAcceptableInput()) {
    const QString broken = m_rule(m_edit->text());
    if (!broken.isEmpty())
      return broken;
  }
  return acceptedInputDescription(m_edit);
}

void FieldGuard::tell(const QString& notice)
{
  m_notice = notice;
  m_edit->setToolTip(notice);
  showFieldNotice(m_edit, notice);
}

void FieldGuard::clearNoticeWhenAccepted()
{
  if (m_notice.isEmpty() || !accepts())
    return;
  m_notice.clear();
  m_edit->setToolTip(m_plainToolTip);
}

QString readableNumber(double value)
{
  QString text = QString::number(value, 'g', 6);
  const int e = text.indexOf(QLatin1Char('e'));
  if (e < 0)
    return text;
  QString mantissa = text.left(e);
  QString exponent = text.mid(e + 1);
  const bool negative = exponent.startsWith(QLatin1Char('-'));
  if (exponent.startsWith(QLatin1Char('+')) || negative)
    exponent.remove(0, 1);
  while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
    exponent.remove(0, 1);
  return mantissa + QLatin1Char('e') + (negative ? QStringLiteral("-") : QString()) + exponent;
}

QString acceptedInputDescription(const QLineEdit* edit)
{
  const QValidator* validator = edit->validator();
  if (qobject_cast<const DirectionInputValidator*>(validator))
    return QStringLiteral("-1, 0 or 1");
  if (const auto* ints = qobject_cast<const QIntValidator*>(validator))
    return QStringLiteral("a whole number from %1 to %2").arg(ints->bottom()).arg(ints->top());
  if (const auto* doubles = qobject_cast<const QDoubleValidator*>(validator)) {
    const bool nonZero = validator->inherits("NonZeroDoubleValidator");
    QString text = QStringLiteral("a number");
    if (!isOpenBound(doubles->bottom()) && !isOpenBound(doubles->top()))
      text += QStringLiteral(" from %1 to %2").arg(readableNumber(doubles->bottom()), readableNumber(doubles->top()));
    if (nonZero)
      text += QStringLiteral(", not 0");
    return text + QStringLiteral(" (with a decimal point)");
  }
  return QStringLiteral("a value");
}

bool fieldAccepts(const QLineEdit* edit)
{
  if (!edit)
    return false;
  if (const FieldGuard* guard = FieldGuard::of(edit))
    return guard->accepts();
  return edit->hasAcceptableInput();
}

QString textToStore(const QLineEdit* edit)
{
  if (fieldAccepts(edit))
    return edit->text();
  const FieldGuard* guard = FieldGuard::of(edit);
  return guard ? guard->textInForce() : edit->text();
}

G4ThreeVector vectorToStore(const QWidget* control)
{
  G4ThreeVector vector;
  for (int axis = 0; axis < 3; ++axis) {
    const QLineEdit* edit = vectorField(control, axis);
    vector[axis] = edit ? textToStore(edit).toDouble() : 0.0;
  }
  return vector;
}

bool takeFieldText(const QLineEdit* edit, QString& text)
{
  if (fieldAccepts(edit)) {
    text = edit->text();
    return true;
  }
  const FieldGuard* guard = FieldGuard::of(edit);
  if (!guard)
    return false;
  text = guard->textInForce();
  return text != guard->textInForceNow();
}

bool takeVector(const QWidget* control, G4ThreeVector& vector)
{
  // Stored when all three fields are finished, or when an unfinished one must
  // go back to the value in force at the start of its edit. Not while a vector
  // is being shown field by field (a loaded oblique direction).
  bool finished = true;
  bool restore = false;
  for (int axis = 0; axis < 3; ++axis) {
    const QLineEdit* edit = vectorField(control, axis);
    if (!edit)
      return false;
    QString text;
    const bool changes = takeFieldText(edit, text);
    vector[axis] = text.toDouble();
    if (!fieldAccepts(edit)) {
      finished = false;
      restore = restore || changes;
    }
  }
  return finished || restore;
}

QLineEdit* vectorField(const QWidget* control, int axis)
{
  static const char* const names[] = {"xEdit", "yEdit", "zEdit"};
  if (!control || axis < 0 || axis > 2)
    return nullptr;
  return control->findChild<QLineEdit*>(QLatin1String(names[axis]));
}

namespace {

bool allFieldsAccept(const QWidget* control)
{
  for (int axis = 0; axis < 3; ++axis) {
    if (!fieldAccepts(vectorField(control, axis)))
      return false;
  }
  return true;
}

} // namespace

bool vectorAccepts(const TavoVector3Control* control)
{
  return allFieldsAccept(control);
}

bool vectorAccepts(const TavoGridControl* control)
{
  return allFieldsAccept(control);
}

void guardVectorFields(QWidget* control, const QLabel* label, std::function<G4ThreeVector()> vectorInForce)
{
  for (int axis = 0; axis < 3; ++axis) {
    if (QLineEdit* edit = vectorField(control, axis))
      FieldGuard::attach(edit, label, [vectorInForce, axis] { return fieldText(vectorInForce()[axis]); });
  }
}

void limitVectorFields(QWidget* control, double low, double high)
{
  for (int axis = 0; axis < 3; ++axis) {
    if (QLineEdit* edit = vectorField(control, axis)) {
      auto* validator = new QDoubleValidator(low, high, 1000, edit);
      validator->setLocale(numberInputLocale());
      edit->setValidator(validator);
    }
  }
}

QString fieldText(double value)
{
  return QString::number(value, 'g', 6);
}

void showVectorText(QWidget* control, const G4ThreeVector& vector)
{
  for (int axis = 0; axis < 3; ++axis)
    vectorField(control, axis)->setText(fieldText(vector[axis]));
}

void showFieldNotice(QWidget* anchor, const QString& text)
{
  if (!anchor)
    return;
  QWidget* window = anchor->window();
  // The field the notice is about comes into view first: a panel's row and the
  // column of panels both scroll.
  // (ensureWidgetVisible would only bring a line edit's cursor into view.)
  for (QWidget* w = anchor->parentWidget(); w; w = w->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(w);
    if (area && area->widget() && area->widget()->isAncestorOf(anchor)) {
      const QPoint centre = anchor->mapTo(area->widget(), anchor->rect().center());
      area->ensureVisible(centre.x(), centre.y(), anchor->width() / 2 + 12, anchor->height() / 2 + 8);
    }
  }
  // A child of the window rather than a pop-up of its own: it stays over the
  // page it belongs to and is part of what the window shows.
  auto* notice = window->findChild<QLabel*>(QLatin1String(noticeObjectName), Qt::FindDirectChildrenOnly);
  if (!notice) {
    notice = new QLabel(window);
    notice->setObjectName(QLatin1String(noticeObjectName));
    notice->setWordWrap(true);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  const ThemeManager* theme = ThemeManager::instance();
  notice->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border: 1px solid %3; padding: 4px; "
                                       "font-size: 10pt; border-radius: 3px; }")
                          .arg(theme->primary().name(), theme->secondary().name(), theme->tertiary().name()));
  notice->setText(text);
  const int width = qMin(380, qMax(160, window->width() - 8));
  notice->setFixedWidth(width);
  notice->adjustSize();
  // Below the field, kept inside the window; above it when there is no room.
  QPoint at = anchor->mapTo(window, QPoint(0, anchor->height() + 4));
  if (at.y() + notice->height() > window->height())
    at.setY(anchor->mapTo(window, QPoint(0, 0)).y() - notice->height() - 4);
  at.setX(qBound(4, at.x(), qMax(4, window->width() - notice->width() - 4)));
  at.setY(qMax(0, at.y()));
  notice->move(at);
  notice->raise();
  notice->show();
  // Each notice gets its full time; an older timer finds a newer text and
  // leaves it alone.
  QPointer<QLabel> shown(notice);
  QTimer::singleShot(noticeLifetimeMs, notice, [shown, text] {
    if (shown && shown->text() == text)
      shown->hide();
  });
}

void fitFieldWidth(QLineEdit* edit, const QString& widestText)
{
  // The line-edit style sheet pads 4 px and frames 1 px on each side, and the
  // edit keeps a small margin of its own around the text.
  const int width = edit->fontMetrics().horizontalAdvance(widestText) + 2 * (4 + 1 + 2) + 4;
  if (edit->minimumWidth() < width)
    edit->setMinimumWidth(width);
  if (edit->maximumWidth() < width)
    edit->setMaximumWidth(width);
}

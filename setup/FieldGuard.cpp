#include "FieldGuard.h"

#include "DirectionInputValidator.h"
#include "TavoGridControl.h"
#include "TavoVector3Control.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace {

// QDoubleValidator's own defaults stand for "no range".
bool isOpenBound(double bound)
{
  return !std::isfinite(bound) || std::abs(bound) >= 1e300;
}

} // namespace

FieldGuard::FieldGuard(QLineEdit* edit, std::function<QString()> lastGoodText)
  : QObject(edit)
  , m_edit(edit)
  , m_lastGoodText(std::move(lastGoodText))
  , m_plainToolTip(edit->toolTip())
{
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textChanged, this, &FieldGuard::clearNoticeWhenAccepted);
}

FieldGuard* FieldGuard::attach(QLineEdit* edit, std::function<QString()> lastGoodText)
{
  return new FieldGuard(edit, std::move(lastGoodText));
}

bool FieldGuard::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_edit) {
    if (event->type() == QEvent::FocusOut) {
      restoreIfUnfinished();
    }
    else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter)
        restoreIfUnfinished();
    }
  }
  return QObject::eventFilter(watched, event);
}

void FieldGuard::restoreIfUnfinished()
{
  if (m_edit->hasAcceptableInput())
    return;
  const QString refused = m_edit->text();
  const QString restored = m_lastGoodText();
  const QString what = refused.trimmed().isEmpty() ? QStringLiteral("An empty field")
                                                   : QStringLiteral("\"%1\"").arg(refused);
  const QString notice = QStringLiteral("%1 was not accepted: enter %2. The value in force, %3, is shown again.")
                           .arg(what, acceptedInputDescription(m_edit), restored);
  m_edit->setText(restored);
  // Set after the text: the text change clears an old notice.
  m_notice = notice;
  m_edit->setToolTip(notice);
}

void FieldGuard::clearNoticeWhenAccepted()
{
  if (m_notice.isEmpty() || !m_edit->hasAcceptableInput())
    return;
  m_notice.clear();
  m_edit->setToolTip(m_plainToolTip);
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
      text += QStringLiteral(" from %1 to %2").arg(fieldText(doubles->bottom()), fieldText(doubles->top()));
    if (nonZero)
      text += QStringLiteral(", not 0");
    return text + QStringLiteral(" (with a decimal point)");
  }
  return QStringLiteral("a value");
}

bool fieldAccepts(const QLineEdit* edit)
{
  return edit && edit->hasAcceptableInput();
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

void guardVectorFields(QWidget* control, std::function<G4ThreeVector()> vectorInForce)
{
  for (int axis = 0; axis < 3; ++axis) {
    if (QLineEdit* edit = vectorField(control, axis))
      FieldGuard::attach(edit, [vectorInForce, axis] { return fieldText(vectorInForce()[axis]); });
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

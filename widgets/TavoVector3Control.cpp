/*
 * Keeps three text fields and one vector in step. Every change of a field's text, typed or set by
 * setValue, runs commitEdits, which reads all three fields and emits vectorChanged once none is
 * empty. Direction mode adds a second slot per field that zeroes the other two, and commitEdits
 * then lets only axis unit vectors out. The order of connection matters there: commitEdits is
 * connected first, so it sees the fields before the axis rule has tidied them.
 */
#include "TavoVector3Control.h"

#include "DirectionInputValidator.h"
#include "NumberInputLocale.h"
#include "ThemeManager.h"
#include "ThemeStyleSheets.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

QDoubleValidator* numberValidator(QLineEdit* editor)
{
  auto* validator = new QDoubleValidator(editor);
  validator->setLocale(numberInputLocale());
  return validator;
}

// Rewrites a field only when it does not already show the component, so that
// a vector echoed back by a receiver of vectorChanged starts no loop. An empty
// field always takes the value: "0" must not stay blank.
void showComponent(QLineEdit* editor, double component)
{
  // The numbers are compared, not the texts, so "1.50" stays as typed when 1.5 comes back.
  const QString text = editor->text();
  const double shown = text.toDouble();
  if (text.isEmpty() || shown != component || std::isnan(shown) || std::isnan(component))
    editor->setText(QString::number(component, 'g', 6));
}

} // namespace

TavoVector3Control::TavoVector3Control(QWidget* parent)
  : QWidget(parent)
{
  // Three 28 px fields and two 4 px gaps need 92 px, which fits in the 100 px limit.
  setMaximumSize(100, 100);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  outerLayout = new QHBoxLayout(this);
  outerLayout->setContentsMargins(0, 0, 0, 0);
  outerLayout->setSpacing(0);

  auto* rows = new QWidget(this);
  rowsLayout = new QVBoxLayout(rows);
  rowsLayout->setAlignment(Qt::AlignRight | Qt::AlignTop);
  rowsLayout->setSpacing(4);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  outerLayout->addWidget(rows);

  xLabel = new QLabel(QStringLiteral("X:"));
  yLabel = new QLabel(QStringLiteral("Y:"));
  zLabel = new QLabel(QStringLiteral("Z:"));
  // makeAxisRow assigns the edit pointers, so the object names, connections and styling below must
  // come after these calls.
  rowsLayout->addLayout(makeAxisRow(xLabel, xEdit));
  rowsLayout->addLayout(makeAxisRow(yLabel, yEdit));
  rowsLayout->addLayout(makeAxisRow(zLabel, zEdit));
  xEdit->setObjectName(QStringLiteral("xEdit"));
  yEdit->setObjectName(QStringLiteral("yEdit"));
  zEdit->setObjectName(QStringLiteral("zEdit"));

  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, &TavoVector3Control::applyTheme);
  for (QLineEdit* editor : {xEdit, yEdit, zEdit})
    connect(editor, &QLineEdit::textChanged, this, &TavoVector3Control::commitEdits);
  // Virtual dispatch does not reach a subclass during construction, so an override of applyTheme
  // first runs on themeChanged unless the subclass calls it.
  TavoVector3Control::applyTheme();
}

// The returned row has no parent yet. Adding it to rowsLayout hands the label and the field to the
// widget that owns that layout.
QHBoxLayout* TavoVector3Control::makeAxisRow(QLabel* label, QLineEdit*& editor)
{
  auto* row = new QHBoxLayout;
  row->setAlignment(Qt::AlignRight);
  row->setSpacing(4);

  label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  label->setWordWrap(false);
  row->addWidget(label);

  editor = new QLineEdit;
  editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  editor->setFixedSize(50, 28);
  editor->setValidator(numberValidator(editor));
  row->addWidget(editor);
  // The row's label names the field in messages about it.
  label->setBuddy(editor);
  return row;
}

// Fields are written one after another, and each changed text runs commitEdits at once: going from
// (1,2,3) to (4,5,6) emits (4,2,3), (4,5,3) and (4,5,6).
void TavoVector3Control::setValue(const G4ThreeVector& value)
{
  showComponent(xEdit, value.x());
  showComponent(yEdit, value.y());
  showComponent(zEdit, value.z());
}

// Allows up to four decimals. This replaces whatever validators the fields had, including those of
// direction mode, but leaves directionMode set.
void TavoVector3Control::setRange(double bottom, double top)
{
  for (QLineEdit* editor : {xEdit, yEdit, zEdit}) {
    auto* validator = new QDoubleValidator(bottom, top, 4, editor);
    validator->setLocale(numberInputLocale());
    editor->setValidator(validator);
  }
}

void TavoVector3Control::setDirectionMode()
{
  directionMode = true;
  for (QLineEdit* editor : {xEdit, yEdit, zEdit}) {
    editor->setValidator(new DirectionInputValidator(editor));
    // With 1, 0, 0 shown and 1 typed into Y, commitEdits first sees two units and stays silent.
    // This slot then sets X to "0", and that change makes commitEdits emit (0,1,0).
    connect(editor, &QLineEdit::textChanged, this, [this, editor] { applyAxisRule(editor); });
  }
}

// Only the exact texts "1" and "-1" act. The zeros written here come back through the same slot
// and return at once, which ends the recursion.
void TavoVector3Control::applyAxisRule(QLineEdit* changed)
{
  const QString text = changed->text();
  if (text != QLatin1String("1") && text != QLatin1String("-1"))
    return;
  for (QLineEdit* editor : {xEdit, yEdit, zEdit}) {
    if (editor != changed)
      editor->setText(QStringLiteral("0"));
  }
}

void TavoVector3Control::commitEdits()
{
  if (xEdit->text().isEmpty() || yEdit->text().isEmpty() || zEdit->text().isEmpty())
    return;
  const double x = xEdit->text().toDouble();
  const double y = yEdit->text().toDouble();
  const double z = zEdit->text().toDouble();

  if (!directionMode) {
    emit vectorChanged(G4ThreeVector(x, y, z));
    return;
  }

  // Whole parts only, compared as doubles: a huge text must not overflow an int.
  const double ix = std::trunc(x) + 0.0; // + 0.0 turns -0 into 0
  const double iy = std::trunc(y) + 0.0;
  const double iz = std::trunc(z) + 0.0;
  const auto isUnit = [](double v) { return v == 1.0 || v == -1.0; };
  const int units = int(isUnit(ix)) + int(isUnit(iy)) + int(isUnit(iz));
  const int zeros = int(ix == 0.0) + int(iy == 0.0) + int(iz == 0.0);
  // (0,-1,0) passes; (1,1,0) has two units and (2,0,0) has none, so neither is emitted.
  if (units == 1 && zeros == 2)
    emit vectorChanged(G4ThreeVector(ix, iy, iz));
}

void TavoVector3Control::applyTheme()
{
  for (QLineEdit* editor : {xEdit, yEdit, zEdit})
    editor->setStyleSheet(ThemeStyleSheets::lineEdit());
  update();
}

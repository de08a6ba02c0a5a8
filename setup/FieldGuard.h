#pragma once

#include "ThreeVectorMetaType.h"

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class TavoGridControl;
class TavoVector3Control;

// Keeps the setup fields honest. The panels store a field only while its
// validator accepts the text (fieldAccepts, vectorAccepts); a field the user
// leaves, or confirms with Enter, while it holds an unfinished or out-of-range
// text goes back to the value in force, and its tool tip says why.
class FieldGuard : public QObject
{
  Q_OBJECT
public:
  // lastGoodText gives the text of the value the configuration holds now.
  static FieldGuard* attach(QLineEdit* edit, std::function<QString()> lastGoodText);

  // The explanation shown after a restore; empty while the field is fine.
  QString notice() const { return m_notice; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  FieldGuard(QLineEdit* edit, std::function<QString()> lastGoodText);
  void restoreIfUnfinished();
  void clearNoticeWhenAccepted();

  QLineEdit* m_edit;
  std::function<QString()> m_lastGoodText;
  QString m_plainToolTip;
  QString m_notice;
};

// What the field's validator asks for, in words ("a number from 1 to 10").
QString acceptedInputDescription(const QLineEdit* edit);

bool fieldAccepts(const QLineEdit* edit);
// True when all three fields of the editor hold text their validators accept.
bool vectorAccepts(const TavoVector3Control* control);
bool vectorAccepts(const TavoGridControl* control);

// The X, Y and Z fields of a vector editor (0, 1, 2).
QLineEdit* vectorField(const QWidget* control, int axis);

// Guards the three fields of a vector editor; vectorInForce gives the vector
// the configuration holds now.
void guardVectorFields(QWidget* control, std::function<G4ThreeVector()> vectorInForce);

// Writes the vector into the editor's three fields, signals and all.
void showVectorText(QWidget* control, const G4ThreeVector& vector);

// A number as the setup fields show it: 'g' with 6 significant digits.
QString fieldText(double value);

#pragma once

#include "ThreeVectorMetaType.h"

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class TavoGridControl;
class TavoVector3Control;

// Keeps the setup fields honest. The panels store a field only while it
// holds text that is acceptable (fieldAccepts, vectorAccepts). A key the
// field's validator refuses is reported at once and spoils the edit; an edit
// that ends (Enter, or the field is left) with refused, unfinished or
// out-of-range text puts back the value that was in force when the edit
// began, so that a prefix stored while typing never outlives the edit. Each
// refusal names the field and what it takes, in a notice beside the field
// and in the field's tool tip.
class FieldGuard : public QObject
{
  Q_OBJECT
public:
  // label: the panel's label of the field (or of its vector editor), used to
  // name the field; lastGoodText gives the text of the value in force now.
  static FieldGuard* attach(QLineEdit* edit, const QLabel* label, std::function<QString()> lastGoodText);
  // The guard of a field; null when it has none.
  static FieldGuard* of(const QLineEdit* edit);

  // A rule beyond the validator's range: given the field's text, the allowed
  // values in words when the text breaks the rule, else an empty text.
  void setRule(std::function<QString(const QString& text)> rule);

  // The text is one the panel may store: the validator accepts it, no key was
  // refused during the edit, and the rule holds.
  bool accepts() const;

  // The field as the user sees it named: "Emitter › Energy", "Dose › Grid
  // Size (voxels) › X".
  QString fieldName() const;

  // The value in force when the current edit began, as text; the value in
  // force now while the field is not being edited.
  QString textInForce() const { return m_editing ? m_startText : m_lastGoodText(); }
  QString textInForceNow() const { return m_lastGoodText(); }

  // The explanation shown after a refusal; empty while the field is fine.
  QString notice() const { return m_notice; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  FieldGuard(QLineEdit* edit, const QLabel* label, std::function<QString()> lastGoodText);
  void beginEdit();
  void finishEdit();
  void reportRefusedKey();
  void clearNoticeWhenAccepted();
  QString allowedInput() const;
  void tell(const QString& notice);

  QLineEdit* m_edit;
  const QLabel* m_label;
  std::function<QString()> m_lastGoodText;
  std::function<QString(const QString&)> m_rule;
  QString m_plainToolTip;
  QString m_notice;
  bool m_editing = false;
  bool m_spoiled = false;     // a key was refused during this edit
  bool m_keyPending = false;  // a key of the user's is being handled
  QString m_startText;        // the value in force when the edit began
  QString m_lastKeyText;
  QString m_refusedKeys;
};

// What the field's validator asks for, in words ("a number from 1 to 10").
QString acceptedInputDescription(const QLineEdit* edit);

bool fieldAccepts(const QLineEdit* edit);
// What a panel stores for a field: its text while fieldAccepts, else the
// value in force when the edit began. Storing it at every change keeps an
// accepted prefix of a longer, refused text ("1e9" of "1e99") from lasting.
QString textToStore(const QLineEdit* edit);
// The same for the three fields of a vector editor.
G4ThreeVector vectorToStore(const QWidget* control);

// For a panel's update slot: sets what to store (as textToStore,
// vectorToStore) and says whether there is anything to store. False only while
// a field is unfinished and the value in force is already what it holds.
bool takeFieldText(const QLineEdit* edit, QString& text);
bool takeVector(const QWidget* control, G4ThreeVector& vector);
// True when all three fields of the editor hold text that fieldAccepts.
bool vectorAccepts(const TavoVector3Control* control);
bool vectorAccepts(const TavoGridControl* control);

// The X, Y and Z fields of a vector editor (0, 1, 2).
QLineEdit* vectorField(const QWidget* control, int axis);

// Guards the three fields of a vector editor; vectorInForce gives the vector
// the configuration holds now.
void guardVectorFields(QWidget* control, const QLabel* label, std::function<G4ThreeVector()> vectorInForce);

// Limits the three fields of a vector editor to low..high, any number of
// decimals (positions and origins: the range a run can hold).
void limitVectorFields(QWidget* control, double low, double high);

// Writes the vector into the editor's three fields, signals and all.
void showVectorText(QWidget* control, const G4ThreeVector& vector);

// A number as the setup fields show it: 'g' with 6 significant digits.
QString fieldText(double value);
// A limit in a message: "1e7" rather than "1e+07".
QString readableNumber(double value);

// A short notice beside the widget, in the panels' hint style, that goes away
// by itself; one at a time per window (object name "fieldNotice").
void showFieldNotice(QWidget* anchor, const QString& text);

// Widens the field, if need be, so that the widest text it will show (its
// padding and frame included) is never clipped.
void fitFieldWidth(QLineEdit* edit, const QString& widestText);

#pragma once

#include "ThreeVectorMetaType.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// Compact editor of a 3-vector: three stacked fields "X:", "Y:", "Z:" that
// report every complete edit through vectorChanged. In direction mode only
// the six axis unit vectors can be entered.
class TavoVector3Control : public QWidget
{
  Q_OBJECT
public:
  explicit TavoVector3Control(QWidget* parent = nullptr);

  // Shows the vector; only fields whose number differs are rewritten, so
  // echoing a received vector back emits nothing.
  void setValue(const G4ThreeVector& value);
  void setRange(double bottom, double top);
  // For good: each field takes -1, 0 or 1, and typing 1 or -1 zeroes the others.
  void setDirectionMode();

  virtual void applyTheme();
  virtual void commitEdits();

signals:
  void vectorChanged(G4ThreeVector vctr);

protected:
  // A right-aligned row of label and a new 50 x 28 number field stored in editor.
  QHBoxLayout* makeAxisRow(QLabel* label, QLineEdit*& editor);

  QLabel* xLabel = nullptr;
  QLabel* yLabel = nullptr;
  QLabel* zLabel = nullptr;
  QLineEdit* xEdit = nullptr;
  QLineEdit* yEdit = nullptr;
  QLineEdit* zEdit = nullptr;
  QHBoxLayout* outerLayout = nullptr;
  QVBoxLayout* rowsLayout = nullptr;
  bool directionMode = false;

private:
  void applyAxisRule(QLineEdit* changed);
};

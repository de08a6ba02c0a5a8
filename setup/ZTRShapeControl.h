#pragma once

#include "TavoVector3Control.h"

#include <QString>

#include <array>
#include <utility>

class QLabel;
class QLineEdit;
class ZTRShapePreview;

// Editor of one solid's sizes and angles: the X, Y and Z rows of the vector
// editor plus sixteen parameter rows, of which the selected shape shows its
// own. It checks the values as they are typed, outlines the offending field,
// shows a one-line message and keeps a preview of the last valid solid. The
// owning panel stores the values after validate() passes.
class ZTRShapeControl : public TavoVector3Control
{
  Q_OBJECT

public:
  explicit ZTRShapeControl(QWidget* parent = nullptr);

  // A ZTRShape::Type; LastElement and beyond show the X, Y and Z rows only.
  void setShapeType(int type);
  // Checks the fields for the current shape; on failure writes the message
  // (when given) and outlines the field. Always true while loading.
  bool validate(QString* message);
  // The cut tube's own check; angles in degrees, lengths full widths.
  static std::pair<bool, QString> validateCutTube(double holeWidth, double width, double height, double startAngle,
                                                  double endAngle, double baseTilt, double baseTiltDirection,
                                                  double topTilt, double topTiltDirection);

  void commitEdits() override;
  void applyTheme() override;
  void refreshMessageAndPreview();
  void hideAllRows();

  // Read and written by the owning panels.
  using TavoVector3Control::xEdit;
  using TavoVector3Control::yEdit;
  using TavoVector3Control::zEdit;
  using TavoVector3Control::xLabel;
  using TavoVector3Control::yLabel;
  using TavoVector3Control::zLabel;
  QLineEdit* holeWidthEdit = nullptr;
  QLineEdit* topWidthEdit = nullptr;
  QLineEdit* topHoleWidthEdit = nullptr;
  QLineEdit* ringWidthEdit = nullptr;
  QLineEdit* topYEdit = nullptr;
  QLineEdit* startAngleEdit = nullptr;
  QLineEdit* endAngleEdit = nullptr;
  QLineEdit* polarAngleEdit = nullptr;
  QLineEdit* spanAngleEdit = nullptr;
  QLineEdit* shearAngleEdit = nullptr;
  QLineEdit* zPolarTiltEdit = nullptr;
  QLineEdit* zAzimuthEdit = nullptr;
  QLineEdit* baseTiltEdit = nullptr;
  QLineEdit* baseTiltDirectionEdit = nullptr;
  QLineEdit* topTiltEdit = nullptr;
  QLineEdit* topTiltDirectionEdit = nullptr;
  QLabel* errorLabel = nullptr;
  ZTRShapePreview* preview = nullptr;
  // Set by a panel while it refills the fields: every check passes.
  bool loading = false;
  // The ZTRShape::Type shown.
  int shapeType = 0;

private:
  // The nineteen fields in the order of values (X, Y, Z, then the sixteen).
  std::array<QLineEdit*, 19> valueFields() const;
  std::array<QLabel*, 19> valueLabels() const;
  QLabel* labelOf(QLineEdit* field) const;
  void showRow(QLineEdit* field, const QString& label = QString());

  std::array<double, 19> values{};
  QString normalBorderSheet;
  QString invalidBorderSheet;
  QLabel* holeWidthLabel = nullptr;
  QLabel* topWidthLabel = nullptr;
  QLabel* topHoleWidthLabel = nullptr;
  QLabel* ringWidthLabel = nullptr;
  QLabel* topYLabel = nullptr;
  QLabel* startAngleLabel = nullptr;
  QLabel* endAngleLabel = nullptr;
  QLabel* polarAngleLabel = nullptr;
  QLabel* spanAngleLabel = nullptr;
  QLabel* shearAngleLabel = nullptr;
  QLabel* zPolarTiltLabel = nullptr;
  QLabel* zAzimuthLabel = nullptr;
  QLabel* baseTiltLabel = nullptr;
  QLabel* baseTiltDirectionLabel = nullptr;
  QLabel* topTiltLabel = nullptr;
  QLabel* topTiltDirectionLabel = nullptr;
};

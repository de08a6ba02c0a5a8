#pragma once

#include "ThreeVectorMetaType.h"

#include <QPoint>
#include <QWidget>

class QLineEdit;
class QPainter;

// Editor of the dose grid's voxel counts along X, Y and Z, beside a glyph of
// one small isometric cube per voxel that follows the typing.
class TavoGridControl : public QWidget
{
  Q_OBJECT
public:
  explicit TavoGridControl(QWidget* parent = nullptr);

  void setValue(const G4ThreeVector& value);
  // The largest count each field takes (500 until set).
  void setMaximum(int count);
  void applyTheme();

  // How the glyph draws counts nx, ny, nz into a target: at most 22 cubes
  // along an axis, of one size, centred. Empty when a count is 0 or less.
  struct GlyphLayout
  {
    int nx = 0;
    int ny = 0;
    int nz = 0;
    int cubeSize = 0;
    QPoint offset;
    bool isEmpty() const { return nx <= 0; }
  };
  static GlyphLayout glyphLayout(int nx, int ny, int nz, const QRect& target);

public slots:
  void commitEdits();

signals:
  void vectorChanged(G4ThreeVector vctr);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void connectEditors();
  void drawGlyph(QPainter& painter, const QRect& target) const;
  void drawBoxGlyph(QPainter& painter, int x, int y, int size) const;

  QLineEdit* m_xEdit = nullptr;
  QLineEdit* m_yEdit = nullptr;
  QLineEdit* m_zEdit = nullptr;
  QWidget* m_glyphArea = nullptr;
};

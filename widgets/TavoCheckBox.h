#pragma once

#include <QCheckBox>

// A QCheckBox painted in code in the theme colours, so that it looks the same
// under every platform style. It reads the colours at every paint.
class TavoCheckBox : public QCheckBox
{
  Q_OBJECT
public:
  explicit TavoCheckBox(const QString& text, QWidget* parent = nullptr);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void applyTransparentBackground();
  void drawTick(QPainter& painter, const QRect& indicator) const;
};

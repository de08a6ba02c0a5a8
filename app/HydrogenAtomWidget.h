#pragma once

#include <QWidget>

class QTimer;

// The home page's emblem: an electron circling a turning nucleus, drawn in
// the theme's colours and animated at about 60 frames per second.
class HydrogenAtomWidget : public QWidget
{
  Q_OBJECT
public:
  explicit HydrogenAtomWidget(QWidget* parent = nullptr);

  double electronAngle() const { return m_electronAngle; }
  double nucleusAngle() const { return m_nucleusAngle; }

public slots:
  void updateAnimation();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QTimer* m_timer = nullptr;
  double m_electronAngle = 0.0;
  double m_nucleusAngle = 0.0;
};

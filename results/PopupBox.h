#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QVBoxLayout;

// The small themed panel that the histogram shows beside a clicked bar: a
// bullet and title, a separator, a large value and a block of details. A plain
// child of the chart, hidden until placed with showAt.
class PopupBox : public QWidget
{
  Q_OBJECT
public:
  explicit PopupBox(QWidget* parent = nullptr);

  void applyStyle();
  void setTexts(const QString& title, const QString& value, const QString& detail);
  // Places the box at the point of the parent, moved left and up as far as
  // needed to end inside the parent, and shows it.
  void showAt(const QPoint& position);

  QLabel* titleLabel() const { return m_title; }
  QLabel* valueLabel() const { return m_value; }
  QLabel* detailLabel() const { return m_detail; }
  QLabel* bulletLabel() const { return m_bullet; }
  QFrame* separator() const { return m_separator; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QFrame* m_separator = nullptr;
  QLabel* m_bullet = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_value = nullptr;
  QLabel* m_detail = nullptr;
  QVBoxLayout* m_layout = nullptr;
};

#pragma once

#include <QObject>

// For start-up measurements only, switched on by the environment variable
// SORVIK_FIRST_FRAME_PROBE: once the main window has painted its first frame,
// prints "first frame painted" on standard output and closes the window as a
// user would, so that the program ends through its normal path.
class FirstFrameProbe : public QObject
{
  Q_OBJECT
public:
  // Watches the window when the variable is set; otherwise does nothing.
  static void watch(QWidget* window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit FirstFrameProbe(QWidget* window);
  QWidget* m_window;
  bool m_seen = false;
};

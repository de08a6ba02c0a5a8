#pragma once

#include <QWidget>

class PrimaryButton;
class QLabel;
class QProgressBar;

// The strip that shows a run going on: events done of the total, time spent
// and the time still to go, and the Stop button that ends the run after the
// event in hand. Hidden while no run goes on.
class RunProgressPanel : public QWidget
{
  Q_OBJECT
public:
  explicit RunProgressPanel(QWidget* parent = nullptr);

  // Shown from here on, for a run of total events.
  void begin(int total);
  void showProgress(int done, int total, qint64 elapsedMs);
  // Stop was pressed: the run ends after its current event.
  void showStopping();
  void end();

  // "1 234 of 200 000 events · 3.2 s elapsed · about 41 s left"
  static QString progressText(int done, int total, qint64 elapsedMs);

  QLabel* textLabel = nullptr;
  QProgressBar* bar = nullptr;
  PrimaryButton* stopButton = nullptr;

signals:
  void stopRequested();
  // After every update of the shown progress.
  void progressShown();

private:
  void applyTheme();
};

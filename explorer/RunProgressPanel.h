#pragma once

#include <QWidget>

class PrimaryButton;
class QLabel;
class QProgressBar;

// The strip that shows a run going on: events done of the total, time spent
// and the time still to go, and the Stop button that ends the run after the
// event in hand. Hidden while no run goes on. It never takes a place in a
// layout at the start of a run: a place given and taken back would resize
// the 3-D view, and a frame of the view costs the run more than the strip is
// worth. It either lies in a place kept for it at all times, or floats over
// the bottom of its host.
class RunProgressPanel : public QWidget
{
  Q_OBJECT
public:
  explicit RunProgressPanel(QWidget* parent = nullptr);

  // Floats over the bottom edge of the host from now on, across its width.
  void placeOver(QWidget* host);
  // Lies from now on in a place of its own height, made here for the owner
  // to put in its layout. The place stays, empty, while no run goes on, so
  // that showing the strip moves and resizes nothing else.
  QWidget* reservePlace(QWidget* owner);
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

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void stopFloating();
  void fitToHost();
  void applyTheme();

  QWidget* floatHost = nullptr;
};

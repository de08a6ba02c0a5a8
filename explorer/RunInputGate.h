#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps user input from every control but one while a run goes on: the run
// holds the GUI thread and lets the event loop turn between its events, and
// only its Stop control may act meanwhile. Clicks, keys, wheel turns, touches
// and shortcuts aimed elsewhere are dropped; painting, timers and hover pass.
// It ends itself when it finds the kernel no longer running.
class RunInputGate : public QObject
{
  Q_OBJECT
public:
  explicit RunInputGate(QObject* parent = nullptr);
  ~RunInputGate() override;

  // From now on only the open control (and its children) take input.
  void open(QWidget* control);
  void close();
  bool isOpen() const { return m_open; }

signals:
  // The gate found the kernel no longer running and let input through again:
  // the run ended without its end being reported (it failed in the terminal).
  void closedByItself();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<QWidget> m_control;
  bool m_open = false;
};

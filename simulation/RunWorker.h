#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>

// Drives one run from the interface: sends the kernel the visualisation
// set-up, the gun's particle, energy, direction, position and polarisation,
// then /run/beamOn with the configured number of events; the run executes
// synchronously inside process(), on the GUI thread. Every run ends with
// finished(), after an error too; an error is first reported by error(),
// once, and failed() then stays true.
class RunWorker : public QObject
{
  Q_OBJECT
public:
  explicit RunWorker(QObject* parent = nullptr);

  // Marks the run as in progress, shows the wait cursor and queues process();
  // does nothing while a run is in progress.
  void start();

  // Whether the last process() ended in an error; the page shows either the
  // error or the success of a run, never both.
  bool failed() const { return m_failed; }

  // The gun's particle commands for the configuration: "/gun/particle NAME",
  // or "/gun/particle ion" and "/gun/ion Z A [Q]". A user-defined text must
  // name a particle of the particle table or read "ion Z A" or "ion Z A Q";
  // anything else throws std::invalid_argument and never becomes a command.
  static QStringList particleCommands();
  static QString energyCommand();
  // The viewer and trajectory set-up sent before the gun, in order; those
  // that need a viewer are left out while none is open.
  static QStringList viewerSetUpCommands();

signals:
  void finished();
  void error(const QString& msg);
  void hasUpdates();

public slots:
  void process();

protected:
  // Where the command lines go; returns the interpreter's status (0 for
  // success). Tests record the lines here.
  virtual int applyCommand(const QString& command);
  // Why the command just applied failed while it ran, as the interpreter
  // kept it; empty when it does not know.
  virtual QString failureDescription() const;
  // Builds the geometry and the physics tables that the coming run needs,
  // in a thread of its own while the event loop keeps turning (user input
  // excluded): the first table build takes far longer than the window may
  // stay unanswered. Throws what the kernel threw.
  virtual void prepareKernel();
  // Whether the 3-D view has opened its viewer: until the simulation page is
  // first shown there is none, and the viewer commands could only fail.
  virtual bool viewerIsOpen() const;

private:
  void send(const QString& command);
  // Sends a command whose refusal must end the run.
  void sendChecked(const QString& command);
  void prepare(const QString& runCommand);
  void connectProgress();
  void sendRunCommands();
  void fail(const std::exception& exception);
  void end();

  QMetaObject::Connection m_progress;
  bool m_failed = false;
};

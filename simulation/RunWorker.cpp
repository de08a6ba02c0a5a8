/*
 * Carries out one run of the kernel from the shared runConfiguration. start() claims the
 * runInProgress flag and queues process(), which connects the stepping signal and then sets up the
 * viewer, the gun, the physics tables and the run itself, in that order. Apart from building the
 * tables, the kernel is driven by interpreter commands sent as text. Checked commands throw on
 * failure, and process() hands the exception to fail(), which emits it as an error. Success and
 * failure both pass through end(), which releases the flag so that start() accepts another run.
 */
#include "RunWorker.h"

#include "ConfigurationNames.h"
#include "KernelSetup.h"
#include "RunConfiguration.h"
#include "RunRecord.h"
#include "SteppingAction.h"

#include "G4Exception.hh"
#include "G4ParticleTable.hh"
#include "G4RunManager.hh"
#include "G4UImanager.hh"
#include "G4UIcommandStatus.hh"
#include "G4VisManager.hh"
#include "G4ios.hh"

#include <QCursor>
#include <QGuiApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>
#include <stdexcept>

namespace {

constexpr double joulesPerElectronvolt = 1.602176634e-19;

QString statusText(int status)
{
  // The kernel adds the index of the offending parameter to the base code, so the integer division
  // drops the last two digits: 302 becomes 300, parameter out of range.
  switch (status / 100 * 100) {
  case fCommandNotFound:
    return QStringLiteral("command not found");
  case fIllegalApplicationState:
    return QStringLiteral("not available in the kernel's present state");
  case fParameterOutOfRange:
    return QStringLiteral("parameter out of range");
  case fParameterUnreadable:
    return QStringLiteral("parameter unreadable");
  case fParameterOutOfCandidates:
    return QStringLiteral("parameter not one of its candidates");
  case fAliasNotFound:
    return QStringLiteral("alias not found");
  default:
    return QStringLiteral("status %1").arg(status);
  }
}

bool isWholeNumber(const QString& text, bool sign)
{
  static const QRegularExpression unsignedNumber(QStringLiteral("^[0-9]+$"));
  static const QRegularExpression signedNumber(QStringLiteral("^[+-]?[0-9]+$"));
  return (sign ? signedNumber : unsignedNumber).match(text).hasMatch();
}

// A user-defined ion text: "ion Z A" or "ion Z A Q"; the charge of the
// configuration is added only when the text has none, so that it can never
// become the excitation energy.
QStringList ionCommands(const QStringList& words, int charge)
{
  QStringList ion = words.mid(1);
  // With a charge of 2, "ion 6 12" becomes "/gun/ion 6 12 2". A negative charge is left out, and a
  // charge written in the text wins over the configured one.
  if (charge >= 0 && ion.size() == 2)
    ion.append(QString::number(charge));
  return {QStringLiteral("/gun/particle ion"), QStringLiteral("/gun/ion ") + ion.join(QLatin1Char(' '))};
}

QStringList userDefinedParticleCommands()
{
  const QString text = runConfiguration.particleSpecialType.trimmed();
  const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  // A malformed ion text falls through to the exception below; it is not tried as a particle name.
  // Z and A must be bare digits, and only the charge may carry a sign.
  if (!words.isEmpty() && words.first() == QLatin1String("ion")) {
    const bool wellFormed = (words.size() == 3 || words.size() == 4) && isWholeNumber(words.at(1), false)
                            && isWholeNumber(words.at(2), false)
                            && (words.size() == 3 || isWholeNumber(words.at(3), true));
    if (wellFormed)
      return ionCommands(words, runConfiguration.particleSpecialCharge);
  } else if (words.size() == 1 && G4ParticleTable::GetParticleTable()->FindParticle(text.toStdString()) != nullptr) {
    return {QStringLiteral("/gun/particle ") + text};
  }
  // Also reached by an empty text, by several words that do not begin with "ion" and by an unknown
  // name. It is thrown while the gun is being set up, before the run command is sent.
  throw std::invalid_argument(QStringLiteral("The particle \"%1\" is neither a particle of the particle table nor "
                                             "an ion written as \"ion Z A\" or \"ion Z A Q\".")
                                .arg(runConfiguration.particleSpecialType)
                                .toStdString());
}

QString vectorCommand(const char* command, const G4ThreeVector& v)
{
  return QStringLiteral("%1 %2 %3 %4 mm")
    .arg(QLatin1String(command), QString::number(v.x(), 'g', 6), QString::number(v.y(), 'g', 6),
         QString::number(v.z(), 'g', 6));
}

} // namespace

RunWorker::RunWorker(QObject* parent)
  : QObject(parent)
{
}

void RunWorker::start()
{
  // The flag is claimed here and not in process(), so a second start() that comes before the
  // queued call has run is dropped too.
  if (runInProgress)
    return;
  runInProgress = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QTimer::singleShot(0, this, SLOT(process()));
}

QStringList RunWorker::particleCommands()
{
  const std::string name = particleG4Name(runConfiguration.particleType);
  // The gun accepts an ion's numbers only once its particle is "ion", so the order of the two
  // commands matters. The name itself serves as the text of the second command.
  if (isIonName(name))
    return {QStringLiteral("/gun/particle ion"), QStringLiteral("/gun/") + QString::fromStdString(name)};
  if (runConfiguration.particleType == Particle::UserDefined)
    return userDefinedParticleCommands();
  return {QStringLiteral("/gun/particle ") + QString::fromStdString(name)};
}

QString RunWorker::energyCommand()
{
  const UnitScale::Type unit = runConfiguration.unitScale;
  // Joules are sent as electronvolts: 1e-9 J becomes about 6.24e9 eV. The quotient keeps 16
  // significant digits, where the other units are written with 6.
  if (unit == UnitScale::Joule) {
    return QStringLiteral("/gun/energy %1 %2")
      .arg(QString::number(runConfiguration.gunEnergy / joulesPerElectronvolt, 'g', 16),
           QString::fromStdString(unitName(UnitScale::eV)));
  }
  return QStringLiteral("/gun/energy %1 %2")
    .arg(QString::number(runConfiguration.gunEnergy, 'g', 6), QString::fromStdString(unitName(unit)));
}

int RunWorker::applyCommand(const QString& command)
{
  return G4UImanager::GetUIpointer()->ApplyCommand(command.toStdString());
}

QString RunWorker::failureDescription() const
{
  return QString::fromStdString(G4UImanager::GetUIpointer()->GetLastFailureDescription());
}

void RunWorker::prepareKernel()
{
  // The tables are built with the first geometry and again with every new
  // one; otherwise the kernel has them already and a thread would only cost.
  static bool prepared = false;
  G4RunManager* manager = G4RunManager::GetRunManager();
  if (manager == nullptr || (prepared && manager->IsGeometryInitialized()))
    return;
  prepared = true;
  // Nothing else touches the kernel meanwhile: the run is flagged as in
  // progress, and clicks and keys wait in the queue until the loop ends.
  // What the kernel prints on the way reaches the terminal through queued
  // signals.
  std::exception_ptr failure;
  QEventLoop loop;
  std::unique_ptr<QThread> thread(QThread::create([manager, &failure] {
    try {
      // A run of no events makes the kernel build its tables without firing anything. An exception
      // that left the thread's function would end the program, so it is carried over to the
      // calling thread.
      manager->BeamOn(0);
    } catch (...) {
      failure = std::current_exception();
    }
  }));
  // Connected before the thread starts. The signal comes from the other thread and is queued for
  // this one, so even a thread that ends before exec() still makes the loop quit.
  connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
  thread->start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  // The thread must have ended before its object is destroyed and before the failure it may have
  // written is read.
  thread->wait();
  if (failure)
    std::rethrow_exception(failure);
}

// For commands whose failure must not stop the run: the status is dropped.
void RunWorker::send(const QString& command)
{
  applyCommand(command);
}

void RunWorker::sendChecked(const QString& command)
{
  const int status = applyCommand(command);
  if (status == fCommandSucceeded)
    return;
  // The interpreter catches what a run throws and keeps its reason.
  const QString reason = failureDescription();
  // The interpreter's own reason is the most telling, so it comes first; the status code decides
  // the wording only when no reason was kept.
  if (!reason.isEmpty())
    throw std::runtime_error(QStringLiteral("The command \"%1\" failed: %2").arg(command, reason).toStdString());
  // Below 100 the command was taken and failed while it ran; the interpreter
  // has printed why.
  if (status < fCommandNotFound)
    throw std::runtime_error(QStringLiteral("The command \"%1\" failed.").arg(command).toStdString());
  throw std::runtime_error(
    QStringLiteral("The command \"%1\" was refused (%2).").arg(command, statusText(status)).toStdString());
}

void RunWorker::prepare(const QString& runCommand)
{
  // Reported as the run command would report it: the run then never starts.
  const auto failed = [&runCommand](const QString& reason) {
    return std::runtime_error(QStringLiteral("The command \"%1\" failed: %2").arg(runCommand, reason).toStdString());
  };
  try {
    prepareKernel();
  } catch (const G4FatalException& error) {
    // G4Exception has printed its report already.
    throw failed(QString::fromStdString(error.Description()));
  } catch (const std::exception& error) {
    G4cerr << "command <" << runCommand.toStdString() << "> failed: " << error.what() << G4endl;
    throw failed(QString::fromUtf8(error.what()));
  }
}

void RunWorker::connectProgress()
{
  const G4RunManager* manager = G4RunManager::GetRunManager();
  if (manager == nullptr)
    return;
  // With another kind of stepping action the cast gives null and the run goes on without step
  // updates. The connection is kept so that end() can cut it; otherwise each further run would add
  // one more and every step would be reported several times.
  if (const auto* stepping = dynamic_cast<const SteppingAction*>(manager->GetUserSteppingAction()))
    m_progress = connect(stepping, &SteppingAction::stepped, this, &RunWorker::hasUpdates);
}

void RunWorker::process()
{
  m_failed = false;
  try {
    connectProgress();
  } catch (const std::exception& exception) {
    fail(exception);
    return;
  }
  try {
    sendRunCommands();
  } catch (const std::exception& exception) {
    // fail() calls end() itself, so the return keeps the run from being finished twice.
    fail(exception);
    return;
  }
  end();
}

QStringList RunWorker::viewerSetUpCommands()
{
  // The selections come before the settings, because viewer commands act on the viewer that is
  // current when they arrive.
  return {
    QStringLiteral("/vis/sceneHandler/select scene-handler-0"),
    QStringLiteral("/vis/viewer/list"),
    QStringLiteral("/vis/viewer/select viewer-0"),
    QStringLiteral("/vis/viewer/zoom 1.2"),
    QStringLiteral("/vis/set/lineWidth 1"),
    QStringLiteral("/vis/scene/endOfEventAction accumulate -1"),
    QStringLiteral("/vis/viewer/set/style wireframe"),
    viewerBackgroundCommand(),
    QStringLiteral("/vis/viewer/set/viewpointThetaPhi 60 45"),
    QStringLiteral("/tracking/storeTrajectory 1"),
    QStringLiteral("/vis/trajectory/store true"),
  };
}

bool RunWorker::viewerIsOpen() const
{
  const G4VisManager* vis = G4VisManager::GetInstance();
  return vis != nullptr && vis->GetCurrentViewer() != nullptr;
}

void RunWorker::sendRunCommands()
{
  // Without a viewer these would only fill the terminal with errors the user
  // did not cause; the view sets its viewer up when it opens it.
  const bool viewer = viewerIsOpen();
  // The two prefixes hold back only what needs an open viewer. Commands such as
  // "/vis/set/lineWidth 1" and "/tracking/storeTrajectory 1" are sent in either case.
  for (const QString& command : viewerSetUpCommands()) {
    if (viewer || !(command.startsWith(QLatin1String("/vis/viewer/")) ||
                    command.startsWith(QLatin1String("/vis/sceneHandler/"))))
      send(command);
  }

  // A refused particle or energy throws here, so the run cannot go ahead with what the gun was set
  // to before.
  for (const QString& command : particleCommands())
    sendChecked(command);
  sendChecked(energyCommand());
  send(vectorCommand("/gun/direction", runConfiguration.beamDirection));
  send(vectorCommand("/gun/position", runConfiguration.emitterPosition));
  send(QStringLiteral("/gun/polarization 1 0 0"));
  emit hasUpdates();

  // The command text only names the run in an error message; prepare() does not send it. The
  // tables are built here so that the window can still be repainted meanwhile, which the run
  // command below, running on this thread, would not allow.
  prepare(QStringLiteral("/run/beamOn %1").arg(runConfiguration.eventCount));

  sendChecked(QStringLiteral("/run/beamOn %1").arg(runConfiguration.eventCount));

  // Reached only when the run command succeeded, since sendChecked() throws otherwise.
  send(QStringLiteral("/vis/viewer/refresh"));
  send(QStringLiteral("/vis/viewer/flush"));
  send(QStringLiteral("/vis/viewer/flush"));
  send(QStringLiteral("/vis/viewer/refresh"));
}

void RunWorker::fail(const std::exception& exception)
{
  // Set before end() emits finished, so the outcome already stands when listeners are told.
  m_failed = true;
  emit error(QStringLiteral("⚠️ RunWorker Exception: %1").arg(QString::fromUtf8(exception.what())));
  end();
}

void RunWorker::end()
{
  disconnect(m_progress);
  // Cleared before the signal, so a slot called directly by finished may start the next run
  // without being turned away.
  runInProgress = false;
  emit finished();
  // Qt stacks override cursors, so this takes back exactly the one that start() pushed.
  QGuiApplication::restoreOverrideCursor();
}

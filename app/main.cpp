#include "AppInfo.h"
#include "AppResources.h"
#include "ConfigurationMetaTypes.h"
#include "DoseColor.h"
#include "FirstFrameProbe.h"
#include "Geant4QtSession.h"
#include "GlDriverPin.h"
#include "LibraryThreadsAtExit.h"
#include "MainMenu.h"
#include "MainWidget.h"
#include "ResultType.h"
#include "SimulationWidget.h"
#include "StartupSteps.h"
#include "TavoMessageBox.h"
#include "TerminalInput.h"
#include "TerminalWidget.h"
#include "ZTRAnalyticsManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTimer>

#include <cstdio>

namespace
{
// Start-up problems go to the console: Qt's own warnings are switched off.
void printLine(const QString& line)
{
  if (!line.isEmpty()) std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}
} // namespace

int main(int argc, char** argv)
{
  joinLibraryThreadsAtExit();
  QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.warning=false\n*.critical=true"));

  // VTK's views need a 3.2 core context; ask for it before the application exists.
  QSurfaceFormat format;
  format.setVersion(3, 2);
  format.setProfile(QSurfaceFormat::CoreProfile);
  QSurfaceFormat::setDefaultFormat(format);

  QCoreApplication::setOrganizationName(AppInfo::makerName);
  QCoreApplication::setOrganizationDomain(AppInfo::organizationDomain());
  QCoreApplication::setApplicationName(AppInfo::productName);
  QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

  keepGlDriverLoadedForLeakCheck();
  QApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();

  initAppResources();
  const QIcon icon(QStringLiteral(":/icons/sorvik.svg"));
  QGuiApplication::setDesktopFileName(AppInfo::shortName + QStringLiteral(".desktop"));
  QApplication::setWindowIcon(icon);

  QString restorePath;
  const RestoreOutcome restored = restoreFromArguments(arguments, &restorePath);
  const QString restoreProblem = restoreOutcomeMessage(restored, restorePath);
  printLine(restoreProblem);

  ZTRAnalyticsManager::init();

  registerConfigurationMetaTypes();
  qRegisterMetaType<Result::Type>("Result::Type");
  qRegisterMetaType<DoseColor::Type>("DoseColor::Type");

  for (const QString& line : applyStartupSettings(readStartupSettings())) printLine(line);
  printLine(configureDicomDictionary(QCoreApplication::applicationDirPath()));

  // The session exists before the window, whose simulation page builds the
  // kernel; it lives as long as the process.
  static QByteArray sessionName = AppInfo::shortName.toLocal8Bit();
  static char* sessionArgv[] = {sessionName.data(), nullptr};
  auto* session = new Geant4QtSession(1, sessionArgv);

  auto* window = new QMainWindow;
  window->setWindowIcon(icon);
  auto* mainWidget = new MainWidget(window);
  window->setWindowTitle(AppInfo::productName);
  window->setCentralWidget(mainWidget);

  mainWidget->simulationPage()->terminalWidget->terminalInput->setSession(session);

  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect geometry = mainWindowGeometry(screen->availableGeometry());
    window->move(geometry.topLeft());
    window->resize(geometry.size());
  }

  installMainMenu(window, mainWidget);

  FirstFrameProbe::watch(window);
  window->show();
  if (!restoreProblem.isEmpty()) {
    QTimer::singleShot(0, window, [window, restoreProblem] {
      TavoMessageBox::warning(window, QStringLiteral("Configuration Not Restored"), restoreProblem);
    });
  }
  // The pages have read the stores by now; a damaged file is only moved
  // aside, but the user should know before defining anything anew.
  const QString storeNotice = savedDefinitionsNotice();
  printLine(storeNotice);
  if (!storeNotice.isEmpty()) {
    QTimer::singleShot(0, window, [window, storeNotice] {
      TavoMessageBox::warning(window, QStringLiteral("Saved Definitions"), storeNotice);
    });
  }
  trackEvent(AnalyticsEvents::appStarted);

  const int status = app.exec();
  // The window and its pages hold kernel objects and VTK views; they go
  // before the application object does.
  delete window;
  return status;
}

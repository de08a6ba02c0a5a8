#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMainWindow>
#include <QScreen>
#include <QSurfaceFormat>

int main(int argc, char** argv)
{
  // VTK's views need a 3.2 core context; ask for it before the application exists.
  QSurfaceFormat format;
  format.setVersion(3, 2);
  format.setProfile(QSurfaceFormat::CoreProfile);
  QSurfaceFormat::setDefaultFormat(format);
  QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

  QApplication app(argc, argv);
  app.setWindowIcon(QIcon(QStringLiteral(":/icons/sorvik.svg")));

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Sorvik"));
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    window.resize(area.size() * 0.9);
  }
  window.show();
  return app.exec();
}

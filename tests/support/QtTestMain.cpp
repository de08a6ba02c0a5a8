// Entry point of every test binary that exercises Qt code.
#include "GlDriverPin.h"
#include "LibraryThreadsAtExit.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
  joinLibraryThreadsAtExit();
  // Never touch the user's settings or data, whatever HOME says.
  QStandardPaths::setTestModeEnabled(true);
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  keepGlDriverLoadedForLeakCheck();
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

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
#if defined(SORVIK_TEST_DRAWS_WITH_GL)
  // VTK's views draw with the display's OpenGL through Qt's X platform,
  // whichever platform the suite set for the widget tests; decided here, not
  // by the test runner, so that a run by hand is the run the suite makes.
  if (!qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
#endif
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  keepGlDriverLoadedForLeakCheck();
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

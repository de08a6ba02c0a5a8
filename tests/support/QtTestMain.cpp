// Entry point of every test binary that exercises Qt code.
#include "GlDriverPin.h"
#include "LibraryThreadsAtExit.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer settings the tests need whatever the environment says (the
// environment's options still take precedence, one by one): an impossible
// allocation returns null, so that Qt's containers throw std::bad_alloc where
// the program expects it; and no record of a library's thread-local block,
// whose range this glibc's malloc'd blocks now and then make the runtime
// guess wrong, so that the leak check at exit faults scanning garbage (the
// block is still scanned, as a heap block).
extern "C" const char* __asan_default_options()
{
  return "allocator_may_return_null=1:intercept_tls_get_addr=0";
}
#endif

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

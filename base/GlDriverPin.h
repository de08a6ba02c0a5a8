#pragma once

#include <QByteArray>
#include <QByteArrayList>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

// Only under the leak checker. Mesa's software GL driver keeps what it
// allocates reachable from its own globals and is unloaded when the X
// connection closes: before the leak check at exit, which then finds those
// blocks unreachable, with stacks in a module that no longer exists (the
// symbolizer then names whatever library lies there now). Loaded here for
// good, the driver's globals keep reaching them and the check sees the
// program's own leaks only. All Mesa drivers of a system are one file under
// several names. Without a display no driver is loaded at all.
inline void keepGlDriverLoadedForLeakCheck()
{
#if defined(__SANITIZE_ADDRESS__)
  // Qt's X platform draws through the display's GLX, and so does its
  // offscreen platform whenever a display is set.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM").split(':').first();
  if (qEnvironmentVariableIsEmpty("DISPLAY") || (!platform.isEmpty() && platform != "xcb" && platform != "offscreen"))
    return;
  QByteArrayList directories = qgetenv("LIBGL_DRIVERS_PATH").split(':');
  directories << "/usr/lib/x86_64-linux-gnu/dri" << "/usr/lib/aarch64-linux-gnu/dri" << "/usr/lib64/dri"
              << "/usr/lib/dri";
  for (const QByteArray& directory : qAsConst(directories)) {
    if (!directory.isEmpty() && dlopen((directory + "/swrast_dri.so").constData(), RTLD_NOW | RTLD_NODELETE) != nullptr)
      return;
  }
#endif
}

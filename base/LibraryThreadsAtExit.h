#pragma once

#include <oneapi/tbb/global_control.h>

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <dirent.h>

#include <chrono>
#include <thread>
#endif

// The task scheduler behind VTK's and OpenCV's parallel loops leaves its
// workers asleep at exit and, when it is unloaded, only wakes and detaches
// them; Qt ends its helper threads (the D-Bus connection's) in static
// destructors and does not join them either, since its threads are detached.
// Either way a thread can still be on its way out when the process ends.
// Under the leak checker, which stops and scans every thread at exit, such a
// thread now and then crashes the checker's tracer.
//
// Call first thing in main, before any library has a thread. At exit, after
// every static object made since then has been destroyed, the scheduler's
// workers are joined; in a sanitized build the process then also waits, for
// at most two seconds, until it is its only thread.
inline void joinLibraryThreadsAtExit()
{
  static auto* scheduler = new oneapi::tbb::task_scheduler_handle(oneapi::tbb::attach{});
  std::atexit([] {
    // False when the scheduler cannot be ended safely (work still attached
    // to it); the process then ends as it would have.
    (void)oneapi::tbb::finalize(*scheduler, std::nothrow);
    delete scheduler;
    scheduler = nullptr;
#if defined(__SANITIZE_ADDRESS__)
    const auto threadCount = [] {
      int count = 0;
      if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
          count += entry->d_name[0] != '.';
        closedir(tasks);
      }
      return count;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (threadCount() > 1 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
#endif
  });
}

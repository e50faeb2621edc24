// ReportWorkers(): the threads the report's slow figures run on (luck, the
// comparison's chances and lucks, the wheel's sectors), apart from Qt's
// global pool: Qt's raster engine hands parts of a paint to the global
// pool and waits for them, so a simulation holding a global thread for
// seconds would hold the repaint behind it.
//
// Each task starts with YieldToInterface(), which lowers its thread's
// scheduling priority (threads it starts inherit it), so workers give way
// to the interface thread whenever both want a processor, yet keep their
// fair share against other programs. The pool lives until the program
// ends; each runner waits for its own task before it goes. Exported for the
// tests of the runners' shared part (newest_run.h).
#ifndef TARVIK_REPORT_WINDOW_COMMON_WORKER_POOL_H_
#define TARVIK_REPORT_WINDOW_COMMON_WORKER_POOL_H_

#include "report_window/module_export.h"

class QThreadPool;

TARVIK_REPORT_MODULE_API QThreadPool* ReportWorkers();

// Lowers the calling thread's priority for good (raising it again needs
// privileges); for the pool's tasks only. A no-op where the system has no
// per-thread priority.
TARVIK_REPORT_MODULE_API void YieldToInterface();

// How many threads a luck run uses beside its task: every core but one, so
// on a two-core machine painting goes on.
int LuckThreads();

#endif  // TARVIK_REPORT_WINDOW_COMMON_WORKER_POOL_H_

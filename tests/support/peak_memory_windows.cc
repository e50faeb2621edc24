// Peak memory on Windows: the process's peak working set, which the system
// cannot start over, so ResetPeakResidentBytes always says so.
#include "tests/support/peak_memory.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// windows.h first: psapi.h uses its types.
#include <windows.h>

#include <psapi.h>

namespace tarvik::testing {

bool ResetPeakResidentBytes() { return false; }

int64_t PeakResidentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters))) return 0;
  return static_cast<int64_t>(counters.PeakWorkingSetSize);
}

}  // namespace tarvik::testing

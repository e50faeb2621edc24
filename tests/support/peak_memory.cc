/*
 * Peak resident memory from the kernel's proc files: the reset writes to clear_refs, and the
 * reading finds VmHWM in status.
 */
#include "tests/support/peak_memory.h"

#include <fstream>
#include <string>

namespace tarvik::testing {

bool ResetPeakResidentBytes() {
  std::ofstream clear_refs("/proc/self/clear_refs");
  clear_refs << "5";
  clear_refs.flush();
  return static_cast<bool>(clear_refs);
}

int64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      int64_t kib = 0;
      status >> kib;
      // VmHWM is given in KiB, hence the 1024.
      return kib * 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

}  // namespace tarvik::testing

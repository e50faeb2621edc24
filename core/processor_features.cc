#include "core/processor_features.h"

namespace tarvik {

#if defined(TARVIK_CAN_BUILD_AVX2)

bool ProcessorHasAvx2() {
  // The compiler's runtime reads CPUID once and checks, for AVX features,
  // that the system saves the wide registers. __builtin_cpu_init makes the
  // answer right even when this runs before static initialisation is done.
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("popcnt") != 0;
  }();
  return have;
}

bool ProcessorHasAvx512Bw() {
  // The runtime counts AVX-512 in only where the system saves the mask and
  // 64-byte registers too.
  static const bool have = [] {
    __builtin_cpu_init();
    return ProcessorHasAvx2() && __builtin_cpu_supports("avx512f") != 0 &&
           __builtin_cpu_supports("avx512bw") != 0;
  }();
  return have;
}

#else

bool ProcessorHasAvx2() { return false; }
bool ProcessorHasAvx512Bw() { return false; }

#endif

}  // namespace tarvik

// What this processor runs beyond the build's baseline, asked once.
//
// The vector code in the program is built for the baseline the compiler
// targets (SSE2 on x86-64) plus AVX2 twins that are chosen at run time. This
// header is the one place that says both whether AVX2 code can be built here
// and whether this processor runs it:
//
//   TARVIK_CAN_BUILD_AVX2  defined where the compiler builds single AVX2
//                          functions (GCC or Clang targeting x86), so a file
//                          may hold AVX2 twins without a file-wide -mavx2.
//   TARVIK_TARGET_AVX2     the attribute that marks such a function; only
//                          call one after ProcessorHasAvx2() said yes. It
//                          brings POPCNT too (every AVX2 processor has it),
//                          so std::popcount there is one instruction rather
//                          than a call into the compiler's runtime.
//   ProcessorHasAvx2()     whether this processor, and the system's saving of
//                          its registers, run AVX2 and POPCNT. Asked of the
//                          processor on the first call only; false wherever
//                          TARVIK_CAN_BUILD_AVX2 is not defined (other
//                          compilers, ARM, ...), so callers need no guard.
//
// and the same for the 64-byte registers of AVX-512, with its byte and word
// instructions (BW), where the longest stretches of a file are gone over:
//
//   TARVIK_TARGET_AVX512BW    marks a function of AVX-512F and BW (and AVX2);
//                             built wherever TARVIK_CAN_BUILD_AVX2 is.
//   ProcessorHasAvx512Bw()    whether this processor and system run them.
//
// The header brings in no intrinsics: files that hold vector code include
// <immintrin.h> themselves.
#ifndef TARVIK_CORE_PROCESSOR_FEATURES_H_
#define TARVIK_CORE_PROCESSOR_FEATURES_H_

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define TARVIK_CAN_BUILD_AVX2 1
#define TARVIK_TARGET_AVX2 __attribute__((target("avx2,popcnt")))
#define TARVIK_TARGET_AVX512BW __attribute__((target("avx512f,avx512bw,avx2,popcnt")))
#endif

namespace tarvik {

bool ProcessorHasAvx2();
bool ProcessorHasAvx512Bw();

}  // namespace tarvik

#endif  // TARVIK_CORE_PROCESSOR_FEATURES_H_

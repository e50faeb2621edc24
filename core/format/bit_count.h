// CountBits: the number of set bits of a 64-bit mask, as std::popcount, but
// never a library call. On the x86-64 baseline (no POPCNT instruction)
// std::popcount calls a helper of the compiler's runtime, which costs more
// than the rest of the work on a 64-byte block; this is the same count in a
// handful of inline steps. Builds whose target has POPCNT (and the AVX2 twins,
// whose target attribute brings it) get the instruction from std::popcount.
//
// The steps add neighbouring fields of bits, each field holding the count of
// its bits: fields of 2, then 4, then 8 bits; a multiply then sums the eight
// bytes into the top one. For the byte 0b11011001 (five bits):
//
//   pairs    11 01 10 01  ->  10 01 01 01   (2, 1, 1, 1)
//   nibbles  1001 0101    ->  0011 0010     (3, 2)
//   byte                  ->  00000101      (5)
#ifndef TARVIK_CORE_FORMAT_BIT_COUNT_H_
#define TARVIK_CORE_FORMAT_BIT_COUNT_H_

#include <bit>
#include <cstdint>

namespace tarvik {

inline int CountBits(uint64_t bits) {
#if defined(__POPCNT__) || !(defined(__x86_64__) || defined(__i386__))
  return std::popcount(bits);
#else
  bits -= (bits >> 1) & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((bits * 0x0101010101010101u) >> 56);
#endif
}

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_BIT_COUNT_H_

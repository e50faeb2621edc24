// The size of the blocks the readers' fast paths classify at once: one bit
// of a 64-bit mask per byte.
#ifndef TARVIK_CORE_FORMAT_BLOCK_BYTES_H_
#define TARVIK_CORE_FORMAT_BLOCK_BYTES_H_

namespace tarvik {

inline constexpr int kBlockBytes = 64;

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_BLOCK_BYTES_H_

// FeedFile: the one way the bytes of a results file reach a scanner, for the
// window's loads and tarvik-report alike.
//
// The file is read from its read position to its end in blocks of at most
// kReadBlockBytes. A hole of a sparse file is never read: it is handed over
// as the count of NUL bytes it reads as, so a file of gigabytes of hole costs
// a few system calls. Where the system or the file system cannot tell holes,
// every byte is read. A file of less than a few kilobytes when opened is
// read as it comes, holes and all, without asking where they lie.
//
// The feed's callbacks are called in the file's order; the read stops as
// soon as one of them returns false. Errors of the file are raised as
// EInOutError; anything a callback throws passes through. The file is left
// open: its owner closes it.
#ifndef TARVIK_CORE_FILE_FEED_H_
#define TARVIK_CORE_FILE_FEED_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace tarvik {

class ReadOnlyFile;

inline constexpr size_t kReadBlockBytes = size_t{256} * 1024;

struct FileFeed {
  // A block read; the bytes live only for the call. Returns whether more is
  // wanted.
  std::function<bool(std::string_view bytes)> bytes;
  // A hole stepped over, as its length in NUL bytes. Returns whether more
  // is wanted.
  std::function<bool(uint64_t count)> zeros;
  // After each block or hole, with the bytes done so far; optional.
  std::function<void(uint64_t done)> progress;
};

void FeedFile(ReadOnlyFile& file, const FileFeed& feed);

}  // namespace tarvik

#endif  // TARVIK_CORE_FILE_FEED_H_

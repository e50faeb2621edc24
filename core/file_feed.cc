#include "core/file_feed.h"

#include <algorithm>
#include <memory>

#include "core/platform/read_only_file.h"

namespace tarvik {

namespace {

// A file this short when opened has no hole worth stepping over.
constexpr size_t kSmallFileBytes = 4096;

}  // namespace

void FeedFile(ReadOnlyFile& file, const FileFeed& feed) {
  if (file.size() < kSmallFileBytes) {
    // Read straight away, as it comes, without asking where its holes lie:
    // a folder of many small or empty files costs a read or two a file.
    char block[kSmallFileBytes];
    uint64_t done = 0;
    for (;;) {
      const size_t size = file.Read(block, sizeof block);
      if (size == 0 || !feed.bytes(std::string_view(block, size))) return;
      done += size;
      if (feed.progress) feed.progress(done);
    }
  }
  // Made on the first bytes to read: an empty file, or one of hole alone,
  // costs no block (a folder of many such files is read quickly).
  std::unique_ptr<char[]> buffer;
  uint64_t done = 0;
  const auto advance = [&](uint64_t bytes) {
    done += bytes;
    if (feed.progress) feed.progress(done);
  };
  bool wants_more = true;
  bool at_end = false;
  while (!at_end && wants_more) {
    const ReadOnlyFile::Stretch stretch = file.NextStretch();
    if (stretch.zeros > 0) {
      wants_more = feed.zeros(stretch.zeros);
      advance(stretch.zeros);
    }
    at_end = stretch.data == 0;
    if (!at_end && !buffer) buffer = std::make_unique_for_overwrite<char[]>(kReadBlockBytes);
    for (uint64_t left = stretch.data; left > 0 && wants_more;) {
      const size_t size = file.Read(buffer.get(), std::min<uint64_t>(left, kReadBlockBytes));
      if (size == 0) {
        at_end = true;
        break;
      }
      wants_more = feed.bytes(std::string_view(buffer.get(), size));
      if (left != ReadOnlyFile::kToTheEnd) left -= size;
      advance(size);
    }
  }
}

}  // namespace tarvik

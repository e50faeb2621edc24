/*
 * Records spins into a results file and keeps the file matching the spins held in memory. The
 * factories find the file to write and measure where it ends. Enter and TakeBack change the
 * in-memory list, and Sync brings the file up to date. Sync relies on two counters, on_disk_ and
 * agreed_: EndOf turns a count into the file's byte size without reading the file, and TextFrom
 * renders the spins after agreed_. WriteSpinsTo copies the whole recording into another file and
 * returns a recorder already synced to it.
 */
#include "core/spin_recorder.h"

#include <algorithm>

#include "core/file_feed.h"
#include "core/format/append_point.h"
#include "core/format/window_form_writer.h"
#include "core/platform/durable_file.h"
#include "core/platform/read_only_file.h"
#include "core/platform/results_folder.h"

namespace tarvik {

namespace {

// Where the file ends and how its last line goes on, read as the window
// reads it.
struct FileEnd {
  uint64_t size = 0;
  AppendPoint point;
};

// Every chunk goes to the finder until Feed or FeedZeros returns false, and is never fed again
// after that. Byte and zero runs are both added to end.size. The callbacks always return true, so
// the whole file is read.
FileEnd ReadFileEnd(const ResultsFolder& folder, const std::string& name) {
  ReadOnlyFile file(folder, name);
  AppendPointFinder finder;
  FileEnd end;
  // Read to the end even once the answer is known: the size is wanted.
  bool wants_more = true;
  FeedFile(file, {.bytes =
                      [&](std::string_view bytes) {
                        if (wants_more) wants_more = finder.Feed(bytes);
                        end.size += bytes.size();
                        return true;
                      },
                  .zeros =
                      [&](uint64_t count) {
                        if (wants_more) wants_more = finder.FeedZeros(count);
                        end.size += count;
                        return true;
                      },
                  .progress = {}});
  file.Close();
  end.point = finder.Finish();
  return end;
}

}  // namespace

SpinRecorder::SpinRecorder(std::unique_ptr<ResultsFolder> owned, const ResultsFolder& folder,
                           std::string name, uint64_t start_size, int start_results_on_line)
    : owned_folder_(std::move(owned)),
      folder_(folder),
      name_(std::move(name)),
      start_size_(start_size),
      start_results_on_line_(start_results_on_line) {}

SpinRecorder::~SpinRecorder() = default;

std::unique_ptr<SpinRecorder> SpinRecorder::Open(std::unique_ptr<ResultsFolder> owned,
                                                 const ResultsFolder& named_in,
                                                 const std::string& named, bool append) {
  RemoveStaleTemporaryFiles(named_in);
  if (!append) {
    CreateFileDurably(named_in, named);
    // A new file starts empty: size 0 and no results on its last line.
    return std::unique_ptr<SpinRecorder>(new SpinRecorder(std::move(owned), named_in, named, 0, 0));
  }
  // When target.folder is set, the file is written through that folder from now on: its stale
  // temporaries are cleared as well, and it replaces any owned folder so that the recorder holds
  // it.
  WriteTarget target = ResolveWriteTarget(named_in, named);
  if (target.folder) {
    RemoveStaleTemporaryFiles(*target.folder);
    owned = std::move(target.folder);  // the link's own folder is no longer needed
  }
  const ResultsFolder& folder = owned ? *owned : named_in;
  const FileEnd end = ReadFileEnd(folder, target.name);
  // Raised before any recorder exists, so nothing is written to a file whose tail would not be
  // read.
  if (!end.point.results_follow) throw ResultsWouldNotBeRead();
  return std::unique_ptr<SpinRecorder>(
      new SpinRecorder(std::move(owned), folder, target.name, end.size, end.point.results_on_line));
}

std::unique_ptr<SpinRecorder> SpinRecorder::CreateNew(const ResultsFolder& folder,
                                                      const std::string& name) {
  return Open(nullptr, folder, name, false);
}

std::unique_ptr<SpinRecorder> SpinRecorder::AppendTo(const ResultsFolder& folder,
                                                     const std::string& name) {
  return Open(nullptr, folder, name, true);
}

std::unique_ptr<SpinRecorder> SpinRecorder::CreateNew(std::unique_ptr<ResultsFolder> folder,
                                                      const std::string& name) {
  // The reference is taken before the move. Open then gets the folder the recorder will own
  // without dereferencing a moved-from pointer while its parameters are set up.
  const ResultsFolder& held = *folder;
  return Open(std::move(folder), held, name, false);
}

std::unique_ptr<SpinRecorder> SpinRecorder::AppendTo(std::unique_ptr<ResultsFolder> folder,
                                                     const std::string& name) {
  const ResultsFolder& held = *folder;
  return Open(std::move(folder), held, name, true);
}

uint64_t SpinRecorder::EndOf(size_t count) const {
  // With no spins the size is the start size, and returning here also keeps n - 1 below from
  // wrapping around.
  if (count == 0) return start_size_;
  const auto separator = [](int results_on_line) -> uint64_t {
    return results_on_line == 0 ? 0 : results_on_line == kResultsPerLine ? 2 : 1;
  };
  // Every spin is two digits; the first is preceded as the line it continues
  // says, each later one by "-", or CR LF where the one before filled a line.
  // Spin i (from 0) follows a full line when i = r, r + 25, ... .
  const uint64_t n = count;
  // A full last line counts as 0 on the line, because the first spin opens a new line; its CR LF
  // is already counted by separator.
  const uint64_t from = start_results_on_line_ == kResultsPerLine ? 0 : start_results_on_line_;
  const uint64_t first_break = kResultsPerLine - from;  // from 1 to 25
  // Each line break costs one byte more than a "-", so only the count of breaks after the first
  // spin is added.
  const uint64_t breaks = n - 1 >= first_break ? (n - 1 - first_break) / kResultsPerLine + 1 : 0;
  // With r = 24 and 3 spins: first_break = 1, breaks = 1, size = start + 6 + 1 + 2 + 1 = start +
  // 10, that is "-NN", CR LF "NN", "-NN".
  return start_size_ + 2 * n + separator(start_results_on_line_) + (n - 1) + breaks;
}

std::string SpinRecorder::TextFrom(size_t first) const {
  // The writer starts at the line position the first `first` spins leave, so the text continues
  // that line.
  WindowFormWriter writer(WindowFormWriter::ResultsOnLineAfter(start_results_on_line_, first));
  std::string text;
  writer.Append(std::span<const int32_t>(spins_).subspan(first), text);
  return text;
}

void SpinRecorder::Enter(int32_t spin) {
  spins_.push_back(spin);
  Sync();
}

void SpinRecorder::TakeBack() {
  if (spins_.empty()) return;
  spins_.pop_back();
  // If the dropped spin was already in the file, the file now agrees with memory only up to the
  // new count, which makes Sync replace the file.
  agreed_ = std::min(agreed_, spins_.size());
  Sync();
}

void SpinRecorder::Sync() {
  if (synced()) return;
  const uint64_t size = EndOf(on_disk_);
  const uint64_t keep = EndOf(agreed_);
  const std::string tail = TextFrom(agreed_);
  const uint64_t end = keep + tail.size();
  // With page size P, keep = P - 2 and a 4-byte tail spans bytes P - 2 to P + 1, two pages, so the
  // file is replaced.
  const bool one_page = keep / kDurablePageBytes == (end - 1) / kDurablePageBytes;
  // An append needs nothing to cut (on_disk_ == agreed_) and something to add; otherwise the file
  // is cut back to keep and the tail is written after it.
  if (on_disk_ == agreed_ && !tail.empty() && one_page) {
    AppendDurably(folder_, name_, size, tail);
  } else {
    ReplaceDurably(folder_, name_, size, keep, tail);
  }
  // The counters change only after the write returns, so a raised failure leaves synced() false
  // and the next call tries again.
  on_disk_ = agreed_ = spins_.size();
}

std::string SpinRecorder::StartBytes() const {
  std::string bytes(static_cast<size_t>(start_size_), '\0');
  // With no start bytes the file is not opened.
  if (bytes.empty()) return bytes;
  ReadOnlyFile file(folder_, name_);
  // Shorter than when the recording began: what it held is gone.
  if (file.size() < start_size_) throw FileChangedElsewhere();
  for (size_t done = 0; done < bytes.size();) {
    const size_t n = file.Read(bytes.data() + done, bytes.size() - done);
    // A zero read before the buffer is full means the file shrank during the read.
    if (n == 0) throw FileChangedElsewhere();
    done += n;
  }
  file.Close();
  return bytes;
}

std::unique_ptr<SpinRecorder> SpinRecorder::WriteSpinsTo(std::unique_ptr<ResultsFolder> folder,
                                                         const std::string& name) const {
  // The same bytes, so the new file reads back as this recording does and
  // goes on from the same place in its last line.
  const std::string text = StartBytes() + TextFrom(0);
  // Any link in the new name is followed, just as Open follows one.
  WriteTarget target = ResolveWriteTarget(*folder, name);
  if (target.folder) folder = std::move(target.folder);
  WriteFileDurably(*folder, target.name, text);
  const ResultsFolder& held = *folder;
  std::unique_ptr<SpinRecorder> moved(
      new SpinRecorder(std::move(folder), held, target.name, start_size_, start_results_on_line_));
  moved->spins_ = spins_;
  // The text just written already holds every spin, so the new recorder starts synced.
  moved->on_disk_ = moved->agreed_ = spins_.size();
  return moved;
}

}  // namespace tarvik

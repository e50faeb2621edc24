// SpinRecorder: spins entered as they come, kept in memory and written to a
// results file in the window's own form (core/format/window_form_writer.h),
// each on disk before the call that entered it returns.
//
// What the file holds: what it held when the recording began (nothing for a
// new file), then the spins, continuing its last line as AppendPointFinder
// says, two digits each, "-" between, 25 a line, CR LF line ends, and no
// line end after the last spin, so a later recording goes on with the same
// line. Read with the window's rules it gives the results it held followed
// by the spins.
//
// How it stays readable whatever happens: a spin is one append of at most
// four bytes ("-NN" or CR LF "NN"), flushed before Enter returns; a write
// that fails is cut back. A crash or power cut in the middle of an append
// leaves the file with or without it, never half of it: the append is one
// write within one page of the system's cache, whose size is written once.
// An append that would cross a page, a take-back, and bringing the file up
// to date after a failure replace the file all at once instead (a temporary
// file renamed over it, see core/platform/durable_file.h). So the file
// always reads back as every spin entered, except at most the one being
// written.
//
// A failed write raises (EInOutError, FileChangedElsewhere) with the spin
// kept in memory: spins() still has it, synced() is false, and the next
// Enter, TakeBack or Sync tries again to bring the file up to date with
// every spin in memory. Moving the recording to another file
// (WriteSpinsTo) saves them there.
//
// Where it writes: a name that is a symbolic link is followed once, when
// the recording starts, and the file it leads to is written from then on,
// through its own folder, held open; so no replace ever turns the link into
// a second file. A file with other names (hard links) is refused
// (FileHasOtherNames) rather than split by a replace. Temporary files a
// replace left behind when it was killed are cleared away at the start.
//
// Not safe to use from two threads at once. The folder must outlive the
// recorder unless the recorder owns it.
#ifndef TARVIK_CORE_SPIN_RECORDER_H_
#define TARVIK_CORE_SPIN_RECORDER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/failure.h"

namespace tarvik {

class ResultsFolder;

// The file's data ends before its end (a Ctrl-Z), so what is written after
// it would never be read.
class ResultsWouldNotBeRead : public Failure {
 public:
  ResultsWouldNotBeRead()
      : Failure("Results written at the end of this file would not be read", Wording::kSentence) {}
};

class SpinRecorder {
 public:
  // A new, empty file of that name in the folder (the name must be free).
  static std::unique_ptr<SpinRecorder> CreateNew(const ResultsFolder& folder,
                                                 const std::string& name);
  // Goes on at the end of the file of that name, which it reads first to
  // see where; raises ResultsWouldNotBeRead when nothing written there is
  // read.
  static std::unique_ptr<SpinRecorder> AppendTo(const ResultsFolder& folder,
                                                const std::string& name);
  // The same in a folder opened by its path, which the recorder holds.
  static std::unique_ptr<SpinRecorder> CreateNew(std::unique_ptr<ResultsFolder> folder,
                                                 const std::string& name);
  static std::unique_ptr<SpinRecorder> AppendTo(std::unique_ptr<ResultsFolder> folder,
                                                const std::string& name);

  ~SpinRecorder();
  SpinRecorder(const SpinRecorder&) = delete;
  SpinRecorder& operator=(const SpinRecorder&) = delete;

  // Keeps the spin (0 to 36) and writes it.
  void Enter(int32_t spin);
  // Drops the last spin kept (none: nothing happens) and rewrites the file
  // without it.
  void TakeBack();
  // Writes whatever the file lacks of the spins in memory.
  void Sync();

  // A new recorder writing the whole recording, what the file held before
  // it (read back from the file) and every spin, to a file of that name in
  // the folder, replacing any file of that name all at once (through a
  // link to where it leads); this one is left as it was.
  std::unique_ptr<SpinRecorder> WriteSpinsTo(std::unique_ptr<ResultsFolder> folder,
                                             const std::string& name) const;

  const std::vector<int32_t>& spins() const { return spins_; }
  // Whether the file holds every spin in memory and no other.
  bool synced() const { return on_disk_ == agreed_ && agreed_ == spins_.size(); }
  // The name written to, in the folder written to: the link's target's
  // when the name given was a symbolic link.
  const std::string& name() const { return name_; }
  // The file's size before the recording, and its expected size now.
  uint64_t start_size() const { return start_size_; }
  uint64_t expected_size() const { return EndOf(on_disk_); }

 private:
  SpinRecorder(std::unique_ptr<ResultsFolder> owned, const ResultsFolder& folder, std::string name,
               uint64_t start_size, int start_results_on_line);
  // The bytes the file held before the recording.
  std::string StartBytes() const;
  static std::unique_ptr<SpinRecorder> Open(std::unique_ptr<ResultsFolder> owned,
                                            const ResultsFolder& folder, const std::string& name,
                                            bool append);

  // The file's size with `count` spins written (their values do not count).
  uint64_t EndOf(size_t count) const;
  // The text of the spins from `first` on, as it follows the first `first`.
  std::string TextFrom(size_t first) const;

  std::unique_ptr<ResultsFolder> owned_folder_;
  const ResultsFolder& folder_;  // *owned_folder_, or the caller's
  std::string name_;
  uint64_t start_size_;
  int start_results_on_line_;
  std::vector<int32_t> spins_;
  size_t on_disk_ = 0;  // spins the file holds
  size_t agreed_ = 0;   // leading spins the file and memory share
};

}  // namespace tarvik

#endif  // TARVIK_CORE_SPIN_RECORDER_H_

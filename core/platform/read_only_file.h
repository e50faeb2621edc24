// ReadOnlyFile: a results file opened for reading, closed on every path.
//
// Only a plain file is ever opened. The name is looked at first, and a FIFO,
// socket, device or folder is refused as kFileAccessDenied without being
// opened (opening a FIFO, even to refuse it, would release a writer waiting
// on it); after opening, the file is looked at again, in case the name was
// swapped meanwhile. Opening never blocks.
//
// On POSIX systems, while the file is open it holds a shared (read) lock on
// the whole file, of both kinds Linux has: a program holding a record write
// lock or a whole-file (flock) write lock on it makes the open fail with
// kSharingViolation, and no cooperating program can take a write lock while
// it is being read. The record lock is an open-file-description lock where
// the system has them (Linux), a classic process lock elsewhere (macOS, the
// BSDs). Every failure is raised as EInOutError with the code from
// InOutCodeFromErrno.
//
// On Windows the file is opened sharing reads only, so a file another program
// has open for writing is refused by the system itself with a sharing
// violation (32), and no program can open it for writing while it is read.
// The system's error codes are the codes raised (2, 3, 4, 5, 32, any other
// as "I/O error N"). Paths of any length are accepted.
//
// A file opened in a ResultsFolder is opened relative to the folder's handle;
// the folder must outlive the file.
#ifndef TARVIK_CORE_PLATFORM_READ_ONLY_FILE_H_
#define TARVIK_CORE_PLATFORM_READ_ONLY_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvik {

class ResultsFolder;

class ReadOnlyFile {
 public:
  // Opens path, relative to the current folder unless it is absolute; the
  // path may be of any length the system accepts. A name with an embedded
  // NUL byte is refused as kInvalidFilename rather than cut short.
  explicit ReadOnlyFile(const std::string& path);
  // Opens the file of that name in the folder.
  ReadOnlyFile(const ResultsFolder& folder, const std::string& name);
  ~ReadOnlyFile();  // closes quietly if Close() was not called

  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // The file's size when it was opened.
  uint64_t size() const { return size_; }

  // What lies ahead of the read position: `zeros` bytes of a hole, which
  // read as NUL bytes and which this call steps over without reading, then
  // `data` bytes to read before the next hole (kToTheEnd where the file
  // system cannot tell). Both are 0 at the end of the file.
  struct Stretch {
    uint64_t zeros;
    uint64_t data;
  };
  static constexpr uint64_t kToTheEnd = UINT64_MAX;
  Stretch NextStretch();

  // Reads up to size bytes; returns 0 only at the end of the file.
  size_t Read(char* buffer, size_t size);

  // Closes the file, raising EInOutError if the system reports a failure.
  void Close();

  // The system's handle of the open file (a descriptor on POSIX systems, a
  // HANDLE on Windows), -1 once closed: for telling which file was opened,
  // never for reading it behind the object's back.
  intptr_t handle() const { return handle_; }

 private:
  void Open(const ResultsFolder* folder, const std::string& name);
  [[noreturn]] void CloseAndThrow(int code);

  // The system's handle: a descriptor on POSIX systems, a HANDLE on
  // Windows; -1 when closed.
  intptr_t handle_ = -1;
  uint64_t size_ = 0;
};

}  // namespace tarvik

#endif  // TARVIK_CORE_PLATFORM_READ_ONLY_FILE_H_

// ReadOnlyFile: a results file opened for reading, closed on every path.
//
// Opening never blocks and never reads anything but a regular file: a FIFO,
// socket, device or folder is refused as kFileAccessDenied. While the file is
// open it holds a shared (read) lock on the whole file, so a program holding
// a write lock on it makes the open fail with kSharingViolation, and no
// cooperating program can take a write lock while it is being read. Every
// failure is raised as EInOutError with the code from InOutCodeFromErrno.
#ifndef TARVIK_CORE_READ_ONLY_FILE_H_
#define TARVIK_CORE_READ_ONLY_FILE_H_

#include <cstddef>
#include <string>

namespace tarvik {

class ReadOnlyFile {
 public:
  // Opens path; the path may be of any length the system accepts. A name with
  // an embedded NUL byte is refused as kInvalidFilename rather than cut short.
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();  // closes quietly if Close() was not called

  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Reads up to size bytes; returns 0 only at the end of the file.
  size_t Read(char* buffer, size_t size);

  // Closes the file, raising EInOutError if the system reports a failure.
  void Close();

 private:
  [[noreturn]] void CloseAndThrow(int code);

  int fd_ = -1;
};

}  // namespace tarvik

#endif  // TARVIK_CORE_READ_ONLY_FILE_H_

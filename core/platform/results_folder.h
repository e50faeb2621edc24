// ResultsFolder: the folder the file chooser lists, held open by a handle.
//
// The folder is opened once, by path, when the object is made; from then on
// every listing and every file opened goes through that handle, never through
// a path string rebuilt from the folder's name. So a folder whose path is
// longer than the system's limit, or that is renamed or moved meanwhile,
// still gives the files that were listed in it.
//
// A folder that cannot be opened lists nothing, and opening a file in it
// raises the error that opening the folder met. A folder that was opened but
// cannot be listed (one that may be read but not searched, say) raises
// EInOutError from ListResultFiles: "File access denied.", never an empty
// folder.
//
// On Windows a file cannot be opened relative to a handle through the
// documented API, so the folder keeps its full path and holds its handle
// without delete sharing: while the object lives the folder can be neither
// renamed nor moved, and the kept path stays the folder's path.
//
// The object must outlive every ReadOnlyFile opened in it. It is neither
// copied nor moved, so a reference to it stays valid.
#ifndef TARVIK_CORE_PLATFORM_RESULTS_FOLDER_H_
#define TARVIK_CORE_PLATFORM_RESULTS_FOLDER_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/in_out_error.h"

namespace tarvik {

class ResultsFolder {
 public:
  // Opens the folder at path; "." is the process's current folder.
  explicit ResultsFolder(const std::string& path);
  ~ResultsFolder();

  // Takes over a folder descriptor already open (POSIX systems only), as
  // the folder a symbolic link leads to is held.
  static std::unique_ptr<ResultsFolder> Adopt(int descriptor);

  ResultsFolder(const ResultsFolder&) = delete;
  ResultsFolder& operator=(const ResultsFolder&) = delete;

  // The names of the folder's results files, as the bytes the file system
  // holds, whatever their encoding: the plain files (or links to plain files)
  // whose names hold ".txt" in any case, hidden files left out (names
  // starting with a dot on POSIX systems, the hidden or system attribute on
  // Windows, where names are given in UTF-8); sorted by their bytes with
  // ASCII letters compared without regard to case. Raises EInOutError when
  // the open folder cannot be listed.
  std::vector<std::string> ListResultFiles() const;

  // True when path names this very folder (whatever its name is now).
  bool IsFolderAt(const std::string& path) const;

  // Whether the folder was opened.
  bool is_open() const { return handle_ != -1; }
  // The system's handle of the folder (a descriptor on POSIX systems, a
  // HANDLE on Windows), or -1 when it could not be opened.
  intptr_t handle() const { return handle_; }
  // What opening the folder met, when it is not open; raised again by every
  // file opened in it.
  const std::optional<EInOutError>& open_failure() const { return open_failure_; }
  // The folder's full path in the system's form where files are opened by
  // path (Windows); empty elsewhere.
  const std::string& full_path() const { return full_path_; }
  // The folder's absolute path as it is now, found through its handle and
  // checked to name this very folder (so a renamed folder gives its new
  // path), in the file system's bytes (UTF-8 on Windows). Nothing when no
  // such path can be had: a folder deeper than the system's path limit, one
  // that was removed, or one that could not be opened. A name for people
  // (where to propose saving, say), never used to open anything.
  std::optional<std::string> PathNow() const;

 private:
  ResultsFolder() = default;

  std::string opened_as_;  // the path as given; PathNow's last resort on POSIX
  intptr_t handle_ = -1;
  std::optional<EInOutError> open_failure_;
  std::string full_path_;
};

// True when path names a folder (following links); false when it names
// anything else or nothing.
bool IsFolderPath(const std::string& path);

// True when the name matches "*.txt*" ignoring the case of ASCII letters.
bool IsResultsFileName(const std::string& name);

// The chooser's order: bytes compared with ASCII letters folded to lower
// case, then the raw bytes, so the order is total.
bool ResultsFileNameLess(const std::string& a, const std::string& b);

}  // namespace tarvik

#endif  // TARVIK_CORE_PLATFORM_RESULTS_FOLDER_H_

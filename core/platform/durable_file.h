// Writing a results file so that it survives a crash or a power cut: every
// call here is on disk when it returns (the file's data flushed, and the
// folder's entry too where a name was made or replaced), or it raises
// EInOutError and the file is as it was.
//
// Files are named in a held ResultsFolder (which must outlive the call) and
// opened through it as a read is. While a call writes, it holds the file
// against other writers: on POSIX systems a whole-file record write lock (an
// open-file-description lock where the system has them) and a whole-file
// flock write lock, either taken by another program making the call fail
// with kSharingViolation; on Windows the file is opened sharing reads only,
// so another program that has it open for writing makes the call fail with
// the system's sharing violation (32). Nothing is held between calls, so the
// window can read the file in between.
//
// A call that finds the file's size other than the caller expects (another
// program changed it) raises FileChangedElsewhere and changes nothing.
#ifndef TARVIK_CORE_PLATFORM_DURABLE_FILE_H_
#define TARVIK_CORE_PLATFORM_DURABLE_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "core/failure.h"

namespace tarvik {

class ResultsFolder;

class FileChangedElsewhere : public Failure {
 public:
  FileChangedElsewhere() : Failure("The file was changed by another program", Wording::kSentence) {}
};

// Whether anything goes by that name in the folder.
bool NameTaken(const ResultsFolder& folder, const std::string& name);

// Makes a new empty file; a name already taken raises.
void CreateFileDurably(const ResultsFolder& folder, const std::string& name);

// Appends bytes to the file, which must be expected_size bytes long. A
// write that fails part way is cut back, so the file keeps its old bytes.
// The bytes should not cross a multiple of kDurablePageBytes: a write that
// does may be cut short by a crash between the two pages (see spin_recorder).
void AppendDurably(const ResultsFolder& folder, const std::string& name, uint64_t expected_size,
                   std::string_view bytes);

// Replaces the file, which must be expected_size bytes long, with its first
// `keep` bytes followed by `tail`, all at once: the new text goes to a
// file beside it (".tarvik-XXXXXX.tmp", which the chooser never lists),
// which is flushed and renamed over the file, and the folder flushed. A
// crash leaves the old file or the new one, and perhaps the temporary file.
// On POSIX systems the new file keeps the old one's permission bits.
void ReplaceDurably(const ResultsFolder& folder, const std::string& name, uint64_t expected_size,
                    uint64_t keep, std::string_view tail);

// Puts a file of these bytes under the name, replacing whatever file had it,
// all at once as ReplaceDurably does.
void WriteFileDurably(const ResultsFolder& folder, const std::string& name,
                      std::string_view content);

// The unit in which the system writes a file's data to its cache.
inline constexpr uint64_t kDurablePageBytes = 4096;

}  // namespace tarvik

#endif  // TARVIK_CORE_PLATFORM_DURABLE_FILE_H_

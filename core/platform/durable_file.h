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
//
// A file is only ever replaced under its own name: one reached through a
// symbolic link is written where the link leads (ResolveWriteTarget), and a
// file with other names (hard links) is never replaced, which would leave
// the other names with the old text; both raise rather than split the file.
#ifndef TARVIK_CORE_PLATFORM_DURABLE_FILE_H_
#define TARVIK_CORE_PLATFORM_DURABLE_FILE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/platform/results_folder.h"

namespace tarvik {

class FileChangedElsewhere : public Failure {
 public:
  FileChangedElsewhere() : Failure("The file was changed by another program", Wording::kSentence) {}
};

// The file has more than one name (hard links): replacing it under one would
// leave the others holding the old text.
class FileHasOtherNames : public Failure {
 public:
  FileHasOtherNames()
      : Failure("The file has other names (hard links) and cannot be replaced as a whole",
                Wording::kSentence) {}
};

// Where a name in a folder is written: the folder (none: the same one) and
// the name of the file itself, symbolic links followed to the end.
struct WriteTarget {
  std::unique_ptr<ResultsFolder> folder;  // held open; null for the same folder
  std::string name;
};

// Follows the name through symbolic links, once, to the file they lead to;
// a name that is no link, or names nothing yet, is its own target. Raises
// FileHasOtherNames for a file with more than one hard link, and EInOutError
// for a link that cannot be followed.
WriteTarget ResolveWriteTarget(const ResultsFolder& folder, const std::string& name);

// Removes the temporary files a replace left in the folder when it was cut
// short (a crash, a kill): this program's ".tarvik-XXXXXXXX.tmp" files that
// no write is using. Best effort: what cannot be removed stays, unreported.
void RemoveStaleTemporaryFiles(const ResultsFolder& folder);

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
// crash leaves the old file or the new one, and perhaps the temporary file
// (RemoveStaleTemporaryFiles clears it away later). The name must be the
// file's own: a symbolic link raises FileChangedElsewhere, a file with other
// names FileHasOtherNames.
// On POSIX systems the new file keeps the old one's permission bits.
void ReplaceDurably(const ResultsFolder& folder, const std::string& name, uint64_t expected_size,
                    uint64_t keep, std::string_view tail);

// Puts a file of these bytes under the name, replacing whatever file had it,
// all at once as ReplaceDurably does, under the same rules for links.
void WriteFileDurably(const ResultsFolder& folder, const std::string& name,
                      std::string_view content);

// The unit in which the system writes a file's data to its cache.
inline constexpr uint64_t kDurablePageBytes = 4096;

}  // namespace tarvik

#endif  // TARVIK_CORE_PLATFORM_DURABLE_FILE_H_

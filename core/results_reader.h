// ReadResultsFile: reads a results file into a results table.
//
// The file is read through FeedFile (blocks of kReadBlockBytes) into
// ResultsScanner, so memory does not grow with the length of a line or of the
// file. The holes of a sparse file are scanned as the runs of NUL bytes they
// read as, without reading them. At most kMaxResults results are stored; once the
// table is full nothing more is read.
//
// Raises EInOutError when the file cannot be opened, read or closed, and
// LoadCancelled when the progress callback asks to stop; the file is closed
// on every path. On failure the table may hold some new results, and the
// returned count is not reached, so callers read into a table of their own
// and take it over only on success.
#ifndef TARVIK_CORE_RESULTS_READER_H_
#define TARVIK_CORE_RESULTS_READER_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/failure.h"
#include "core/file_feed.h"
#include "core/results_table.h"

namespace tarvik {

class ResultsFolder;

// Called after each stretch read or stepped over, with the bytes done so far
// and the file's size as it was opened; returns false to stop the read.
using ReadProgress = std::function<bool(uint64_t done, uint64_t size)>;

// The user stopped a read; not an input/output failure, and nothing they
// need to be told.
class LoadCancelled : public Failure {
 public:
  LoadCancelled() : Failure("load cancelled", Wording::kFragment) {}
};

// Returns the number of results stored from table[0] on. The path is taken
// relative to the current folder unless it starts with "/".
int32_t ReadResultsFile(const std::string& path, ResultArray& table,
                        const ReadProgress& progress = {});

// The same for the file of that name in the folder, opened through the
// folder's handle.
int32_t ReadResultsFile(const ResultsFolder& folder, const std::string& name, ResultArray& table,
                        const ReadProgress& progress = {});

}  // namespace tarvik

#endif  // TARVIK_CORE_RESULTS_READER_H_

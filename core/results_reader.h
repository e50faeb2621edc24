// ReadResultsFile: reads a results file into a results table.
//
// The file is read in blocks of kReadBlockBytes through ResultsScanner, so
// memory does not grow with the length of a line or of the file. At most
// kMaxResults results are stored; once the table is full nothing more is read.
// Raises EInOutError when the file cannot be opened, read or closed; the file
// is closed on every path. On failure the table may hold some new results,
// and the returned count is not reached, so callers read into a table of
// their own and take it over only on success.
#ifndef TARVIK_CORE_RESULTS_READER_H_
#define TARVIK_CORE_RESULTS_READER_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/results_table.h"

namespace tarvik {

inline constexpr size_t kReadBlockBytes = 256 * 1024;

// Returns the number of results stored from table[0] on.
int32_t ReadResultsFile(const std::string& path, ResultArray& table);

}  // namespace tarvik

#endif  // TARVIK_CORE_RESULTS_READER_H_

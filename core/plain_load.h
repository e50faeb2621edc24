// LoadPlainResults: a results file read as a plain list of numbers, the
// rules of `tarvik-report --format plain` (core/format/plain_results.h):
// every run of decimal digits is a result, whatever separates the runs, and
// a number above 36 or digits run into letters stop the read with the line
// and column. It is how the window opens a file its own rules misread (one
// number per line, 1 to 9 as one digit) when the player asks for it.
//
// As LoadResults: Loaded is cleared, the file is read into a table of its
// own, and only on success are its results (the first kMaxResults; nothing
// after them is read) taken over, Loaded set and the model reset. Raises
// EInOutError when the file cannot be read, LoadCancelled when the progress
// callback asks to stop, and PlainFormatError (a Failure said as a fragment,
// "line 12, column 5: 41 is not a pocket") for a file that is not a list of
// pockets; then the results, Statistics and SpinsPlayed are as they were and
// Loaded is false.
#ifndef TARVIK_CORE_PLAIN_LOAD_H_
#define TARVIK_CORE_PLAIN_LOAD_H_

#include <string>

#include "core/model_state.h"
#include "core/results_reader.h"

namespace tarvik {

class ResultsFolder;

void LoadPlainResults(ModelState& model, const std::string& path,
                      const ReadProgress& progress = {});
// The same for the file of that name in the folder, opened through its handle.
void LoadPlainResults(ModelState& model, const ResultsFolder& folder, const std::string& name,
                      const ReadProgress& progress = {});

}  // namespace tarvik

#endif  // TARVIK_CORE_PLAIN_LOAD_H_

// LoadAndCheckResults: loads a results file as LoadResults does, and checks,
// in the same pass over its bytes, whether the window's rules read it as its
// numbers are written. They read "-"-separated two-digit numbers; a file of
// one number per line, or of numbers separated by commas, with 1 to 9 as one
// digit, loses numbers silently (a lone "8" is no result, "20, 30" is one),
// and a token such as "99" gives a value off the wheel. The window tells the
// player; what is played stays as read.
//
// The count of numbers is that of a plain reading (core/format/plain_results.h
// in counting mode, as `tarvik-report` warns): every run of decimal digits in
// the whole file, after a Ctrl-Z too. When the window's table fills, the
// file held at least as many numbers as the window can play: the read stops
// there and the numbers are not counted.
#ifndef TARVIK_CORE_READING_CHECK_H_
#define TARVIK_CORE_READING_CHECK_H_

#include <cstdint>
#include <string>

#include "core/model_state.h"
#include "core/results_reader.h"

namespace tarvik {

class ResultsFolder;

struct ReadingCheck {
  int32_t read = 0;            // results the window's rules gave
  int64_t plain_numbers = -1;  // runs of digits in the file; -1 when not counted
  int32_t off_wheel = 0;       // of the results read, those above 36

  bool MissesNumbers() const { return plain_numbers > read; }
  bool Misread() const { return MissesNumbers() || off_wheel > 0; }
};

// LoadResults of core/progression.h, with the check of what it loaded.
// Raises as LoadResults does, and leaves the model as it does on failure.
ReadingCheck LoadAndCheckResults(ModelState& model, const std::string& path,
                                 const ReadProgress& progress = {});
ReadingCheck LoadAndCheckResults(ModelState& model, const ResultsFolder& folder,
                                 const std::string& name, const ReadProgress& progress = {});

}  // namespace tarvik

#endif  // TARVIK_CORE_READING_CHECK_H_

// What tarvik-report is asked to read: a file (or a path that could not be
// expanded into files) and the format its results are read in. Plain
// values, shared by the options, the sources and the reports.
#ifndef TARVIK_CLI_INPUT_FILE_H_
#define TARVIK_CLI_INPUT_FILE_H_

#include <optional>
#include <string>

#include "core/failure.h"

namespace tarvik {

enum class ResultsFormat {
  kDash,   // the window's rules, exactly
  kPlain,  // every run of digits is a result; strict
};

// A file to report on, or a path that could not be expanded (failure set).
struct InputFile {
  std::string path;
  std::optional<Failure> failure;
};

}  // namespace tarvik

#endif  // TARVIK_CLI_INPUT_FILE_H_

// JsonArrayStream: tarvik-report's JSON, one array with an object per file,
// written an object at a time as each file is reported, so that memory does
// not grow with the number of files. The bytes are those of the whole array
// dumped at once with an indent of 2. The output must outlive the object.
#ifndef TARVIK_CLI_JSON_ARRAY_STREAM_H_
#define TARVIK_CLI_JSON_ARRAY_STREAM_H_

#include <string_view>

#include "cli/checked_output.h"

namespace tarvik {

class JsonArrayStream {
 public:
  explicit JsonArrayStream(CheckedOutput& out) : out_(out) {}

  // element: one value dumped alone with an indent of 2 (its strings hold no
  // raw line break, as JSON has none). Raises OutputFailure.
  void Add(std::string_view element);

  // element: one value as it stands inside the array, every line after its
  // first already indented one level deeper (cli/json_writer.h at depth 1).
  // Raises OutputFailure.
  void AddNested(std::string_view element);

  // Closes the array and ends the line: "]", or "[]" when nothing was added.
  // Raises OutputFailure.
  void Finish();

 private:
  CheckedOutput& out_;
  bool any_ = false;
};

}  // namespace tarvik

#endif  // TARVIK_CLI_JSON_ARRAY_STREAM_H_

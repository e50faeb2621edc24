/*
 * Writes the opening bracket with the first element and a comma before each later one, so Finish
 * alone closes the array; any_ records whether an element was written.
 */
#include "cli/json_array_stream.h"

#include <string>

namespace tarvik {

void JsonArrayStream::Add(std::string_view element) {
  // Inside the array each line of the element sits one level deeper.
  std::string text = any_ ? ",\n  " : "[\n  ";
  text.reserve(text.size() + element.size() + element.size() / 8);
  for (size_t at = 0; at < element.size();) {
    const size_t end = element.find('\n', at);
    if (end == std::string_view::npos) {
      text.append(element.substr(at));
      break;
    }
    // Two blanks after each line break move a depth-0 element one level in.
    text.append(element.substr(at, end + 1 - at)).append("  ");
    at = end + 1;
  }
  any_ = true;
  out_ << text;
}

void JsonArrayStream::AddNested(std::string_view element) {
  out_ << (any_ ? ",\n  " : "[\n  ") << element;
  any_ = true;
}

void JsonArrayStream::Finish() { out_ << (any_ ? "\n]\n" : "[]\n"); }

}  // namespace tarvik

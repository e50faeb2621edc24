#include "cli/help_text.h"

#include <string_view>

namespace tarvik {

namespace {

// Where to end a piece of line that must fit in `room` columns after
// `from`: after the last blank or comma within reach, or, with none, after
// the first one past it (a long word stays whole).
size_t BreakAt(std::string_view line, size_t from, size_t room) {
  const size_t reach = from + room;
  size_t best = std::string_view::npos;
  for (size_t i = from; i < line.size() && i <= reach; ++i) {
    if (line[i] == ' ' || (line[i] == ',' && i < reach)) best = i;
  }
  if (best != std::string_view::npos && best > from) return best;
  const size_t next = line.find_first_of(" ,", reach);
  return next == std::string_view::npos ? line.size() : next;
}

void AppendWrapped(std::string& out, std::string_view line, size_t width) {
  if (line.size() <= width) {
    out.append(line).push_back('\n');
    return;
  }
  const size_t indent = line.starts_with("  ") ? kHelpDescriptionColumn : 0;
  size_t start = 0;
  std::string prefix;
  while (true) {
    const size_t room = width - prefix.size();
    if (line.size() - start <= room) {
      out += prefix;
      out.append(line.substr(start)).push_back('\n');
      return;
    }
    size_t end = BreakAt(line, start, room);
    // A comma stays on its line; a blank is dropped.
    const size_t keep = end < line.size() && line[end] == ',' ? end + 1 : end;
    std::string_view piece = line.substr(start, keep - start);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    out += prefix;
    out.append(piece).push_back('\n');
    start = keep;
    while (start < line.size() && line[start] == ' ') ++start;
    if (start >= line.size()) return;
    prefix.assign(indent, ' ');
  }
}

}  // namespace

std::string WrappedHelp(const std::string& help, size_t width) {
  std::string out;
  size_t start = 0;
  while (start < help.size()) {
    size_t end = help.find('\n', start);
    const bool ends_line = end != std::string::npos;
    if (!ends_line) end = help.size();
    AppendWrapped(out, std::string_view(help).substr(start, end - start), width);
    if (!ends_line) out.pop_back();  // the text had no line end here
    start = end + 1;
  }
  return out;
}

}  // namespace tarvik

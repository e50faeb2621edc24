/*
 * Makes names and messages printable without terminal control bytes: C0 controls, DEL and UTF-8 C1
 * controls become backslash escapes, and every other byte, other UTF-8 included, is kept as it is.
 * PrintableName escapes newlines too; PrintableMessage keeps them as line breaks.
 */
#include "cli/printable_name.h"

#include <cstdio>

namespace tarvik {

namespace {

bool IsC0OrDelete(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Whether a C1 control, written in UTF-8 (0xc2 0x80 .. 0xc2 0x9f), starts
// at name[i].
bool C1ControlAt(std::string_view name, size_t i) {
  // The i + 1 bound keeps a lone 0xc2 at the end from reading past the name.
  return i + 1 < name.size() && static_cast<unsigned char>(name[i]) == 0xc2 &&
         static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(name[i + 1]) <= 0x9f;
}

bool NeedsEscapes(std::string_view name, bool keep_line_breaks) {
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (keep_line_breaks && c == '\n') continue;
    if (IsC0OrDelete(c) || C1ControlAt(name, i)) return true;
  }
  return false;
}

void AppendHex(std::string& out, unsigned char c) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02x", c);
  out += escape;
}

std::string Escaped(std::string_view name, bool keep_line_breaks) {
  // With nothing to escape, backslashes are left single, so a plain name comes back unchanged.
  if (!NeedsEscapes(name, keep_line_breaks)) return std::string(name);
  std::string out;
  out.reserve(name.size() + 16);
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (keep_line_breaks && c == '\n') {
      out += '\n';
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (IsC0OrDelete(c)) {
      AppendHex(out, c);
    } else if (C1ControlAt(name, i)) {
      AppendHex(out, c);
      // Consumes both bytes of the pair: 0xc2 0x85 becomes \xc2\x85.
      AppendHex(out, static_cast<unsigned char>(name[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string PrintableName(std::string_view name) { return Escaped(name, false); }

std::string PrintableMessage(std::string_view message) { return Escaped(message, true); }

}  // namespace tarvik

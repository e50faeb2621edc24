#include "cli/json_writer.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace tarvik {

void JsonWriter::NewLine() {
  constexpr std::string_view kIndents = "\n                                ";
  const size_t length = 1 + static_cast<size_t>(2 * depth_);
  if (length <= kIndents.size()) {
    out_.append(kIndents.substr(0, length));
  } else {
    out_ += '\n';
    out_.append(length - 1, ' ');
  }
}

void JsonWriter::BeforeValue() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (filled_.empty()) return;  // the outermost value
  if (filled_.back()) out_ += ',';
  filled_.back() = true;
  NewLine();
}

void JsonWriter::Key(std::string_view key) {
  if (filled_.back()) out_ += ',';
  filled_.back() = true;
  NewLine();
  // Keys are the program's own names, plain ASCII.
  out_ += '"';
  out_ += key;
  out_ += "\": ";
  after_key_ = true;
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  filled_.push_back(false);
  ++depth_;
}

void JsonWriter::Close(char bracket) {
  --depth_;
  if (filled_.back()) NewLine();
  filled_.pop_back();
  out_ += bracket;
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  Quoted(text);
}

void JsonWriter::Quoted(std::string_view text) {
  // Printable ASCII without quote or backslash stands as it is; anything
  // else (escapes, UTF-8, stray bytes to replace) is left to nlohmann.
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
      out_ += nlohmann::ordered_json(std::string(text))
                  .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
      return;
    }
  }
  out_ += '"';
  out_ += text;
  out_ += '"';
}

void JsonWriter::Integer(int64_t value) {
  BeforeValue();
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, static_cast<size_t>(end - digits));
}

void JsonWriter::Unsigned(uint64_t value) {
  BeforeValue();
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, static_cast<size_t>(end - digits));
}

void JsonWriter::Double(double value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  // nlohmann's own shortest round-trip form, so that the digits are its.
  char digits[64];
  const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
  out_.append(digits, static_cast<size_t>(end - digits));
}

}  // namespace tarvik

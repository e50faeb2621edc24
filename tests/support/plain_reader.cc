#include "tests/support/plain_reader.h"

#include <string>

namespace tarvik::testing {

namespace {

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDecimal(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void ScanLine(const std::string& line, std::vector<int32_t>& out) {
  const size_t n = line.size();
  for (size_t i = 0; i < n; ++i) {
    const char prev = i == 0 ? '-' : line[i - 1];
    const char cur = line[i];
    const char next = i + 1 == n ? '-' : line[i + 1];
    if (prev == '-' && cur == '0' && next == '-') out.push_back(0);
    if (prev != '-' && cur != '-' && next == '-') out.push_back(PlainTwoCharValue(prev, cur));
  }
}

}  // namespace

int32_t PlainTwoCharValue(char first, char second) {
  if (IsDecimal(first) && IsDecimal(second)) return (first - '0') * 10 + (second - '0');
  if ((first == ' ' || first == '+') && IsDecimal(second)) return second - '0';
  if ((first == '$' || first == 'x' || first == 'X') && HexValue(second) >= 0) {
    return HexValue(second);
  }
  if (first == '0' && (second == 'x' || second == 'X')) return 0;
  if (IsDecimal(first)) return first - '0';
  return 0;
}

std::vector<int32_t> PlainReadResults(std::string_view bytes, size_t capacity) {
  constexpr char kCtrlZ = 26;
  std::vector<int32_t> out;
  size_t pos = 0;
  bool data_ended = false;
  while (!data_ended && pos < bytes.size()) {
    // Read one line; CRs never become part of it.
    std::string line;
    bool cut_by_ctrl_z = false;
    for (; pos < bytes.size() && bytes[pos] != '\n'; ++pos) {
      const char c = bytes[pos];
      if (c == '\r') continue;
      if (c == kCtrlZ) {
        cut_by_ctrl_z = true;
        break;
      }
      line += c;
    }
    if (cut_by_ctrl_z && line.empty()) break;  // Ctrl-Z at the start of a line
    if (cut_by_ctrl_z) {
      // Skip the rest of the line; a second Ctrl-Z there ends the data.
      for (++pos; pos < bytes.size() && bytes[pos] != '\n'; ++pos) {
        if (bytes[pos] == kCtrlZ) {
          data_ended = true;
          break;
        }
      }
    }
    ++pos;  // past the LF
    ScanLine(line, out);
  }
  if (out.size() > capacity) out.resize(capacity);
  return out;
}

}  // namespace tarvik::testing

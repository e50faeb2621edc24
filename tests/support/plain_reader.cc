/*
 * Two readers kept apart from the real ones. PlainReadResults cuts the bytes into lines at LF,
 * drops CRs, stops at Ctrl-Z, and applies the two per-position rules to each line.
 * PlainFormatReference splits on any line break and reads words of digits and letters, failing
 * whole at the first bad word.
 */
#include "tests/support/plain_reader.h"

#include <algorithm>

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
    // A line's edges count as dashes, so a token at the start or end of a line is bounded like one
    // between dashes.
    const char prev = i == 0 ? '-' : line[i - 1];
    const char cur = line[i];
    const char next = i + 1 == n ? '-' : line[i + 1];
    if (prev == '-' && cur == '0' && next == '-') out.push_back(0);
    // Only the last two bytes before a dash count: "05-12" gives 5 and 12, and "123-" gives only
    // 23; prev must not be a dash, so "-0-" yields just the 0 above.
    if (prev != '-' && cur != '-' && next == '-') out.push_back(PlainTwoCharValue(prev, cur));
  }
}

}  // namespace

int32_t PlainTwoCharValue(char first, char second) {
  // The rows are tried in order: "x" then "A" gives 10, "7a" falls through to the single digit 7,
  // and anything unmatched is 0.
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
    // A Ctrl-Z with nothing before it on its line ends the data without scanning that line.
    if (cut_by_ctrl_z && line.empty()) break;  // Ctrl-Z at the start of a line
    // The part before the Ctrl-Z is still scanned below; the loop starts one byte past the Ctrl-Z
    // and skips to the LF.
    if (cut_by_ctrl_z) {
      // Skip the rest of the line; a second Ctrl-Z there ends the data.
      for (++pos; pos < bytes.size() && bytes[pos] != '\n'; ++pos) {
        if (bytes[pos] == kCtrlZ) {
          data_ended = true;
          break;
        }
      }
    }
    // At the end of the bytes pos may step past their size; the loop test ends the reading.
    ++pos;  // past the LF
    ScanLine(line, out);
  }
  // The cut comes after the whole text is read, so capacity never shortens the scan.
  if (out.size() > capacity) out.resize(capacity);
  return out;
}

namespace {

bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }
bool IsLetterByte(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF is one break; a lone CR or LF is one each, and the piece after the last break is
    // always kept, possibly empty.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

PlainFormatRead PlainFormatReference(std::string_view text) {
  PlainFormatRead read;
  const std::vector<std::string_view> lines = SplitLines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    for (size_t i = 0; i < line.size();) {
      if (!IsDigitByte(line[i]) && !IsLetterByte(line[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < line.size() && (IsDigitByte(line[end]) || IsLetterByte(line[end]))) ++end;
      const std::string_view word = line.substr(i, end - i);
      // Columns count from 1.
      const auto where = "line " + std::to_string(n + 1) + ", column ";
      const bool has_digit = word.find_first_of("0123456789") != std::string_view::npos;
      const bool has_letter =
          std::any_of(word.begin(), word.end(), [](char c) { return IsLetterByte(c); });
      if (has_digit && has_letter) {
        // The error stands where the first digit meets a letter: at the
        // letters before it when they come first, else at the digits.
        const size_t digit = word.find_first_of("0123456789");
        size_t from = i;
        if (digit == 0) {
          // digits, then a letter: the run of digits is the culprit
        } else {
          // letters, then a digit: the letters just before it
          from = i + digit;
          while (from > i && IsLetterByte(line[from - 1])) --from;
        }
        read.error = where + std::to_string(from + 1);
        // On an error the results are cleared, so a caller never gets a partial list.
        read.results.clear();
        return read;
      }
      if (has_digit) {
        int64_t value = 0;
        // The clamp keeps long digit runs from overflowing; "0036" reads as 36, while "0037" or a
        // hundred digits go above 36 and fail.
        for (char c : word) value = std::min<int64_t>(value * 10 + (c - '0'), 1000);
        if (value > 36) {
          read.error = where + std::to_string(i + 1);
          read.results.clear();
          return read;
        }
        read.results.push_back(static_cast<int32_t>(value));
      }
      i = end;
    }
  }
  return read;
}

}  // namespace tarvik::testing

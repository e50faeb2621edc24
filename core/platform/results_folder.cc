// The chooser's name rules, the same on every system.
#include "core/platform/results_folder.h"

#include <algorithm>

namespace tarvik {

namespace {

// Only ASCII A to Z are folded. Every other byte passes unchanged, including the bytes of UTF-8
// sequences above 0x7F.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsResultsFileName(const std::string& name) {
  static constexpr char kPattern[] = ".txt";
  // The pattern is already lower case, so only the name's byte is folded. The count 4 leaves out
  // the array's closing NUL. For example, "RUN.TXT.bak" matches at ".TXT".
  return std::search(name.begin(), name.end(), kPattern, kPattern + 4,
                     [](char a, char b) { return FoldAscii(a) == b; }) != name.end();
}

bool ResultsFileNameLess(const std::string& a, const std::string& b) {
  const auto folded_less = [](char x, char y) {
    // The unsigned casts make bytes above 0x7F sort after ASCII, whether plain char is signed or
    // not.
    return static_cast<unsigned char>(FoldAscii(x)) < static_cast<unsigned char>(FoldAscii(y));
  };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded_less))
    return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded_less))
    return false;
  // This is reached only when both names fold to the same bytes. "A.txt" then sorts before
  // "a.txt", because 'A' is 0x41 and 'a' is 0x61.
  return a < b;
}

}  // namespace tarvik

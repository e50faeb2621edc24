// A deliberately plain results reader for differential testing: it splits the
// text into whole lines, then applies the two per-position rules to each line
// literally, and converts with a lookup of the conversion table. It shares no
// code with the streaming reader.
#ifndef TARVIK_TESTS_SUPPORT_PLAIN_READER_H_
#define TARVIK_TESTS_SUPPORT_PLAIN_READER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::testing {

// The value of a two-character token, by the rows of the conversion table.
int32_t PlainTwoCharValue(char first, char second);

// Every result of the text, in order, keeping at most capacity of them.
std::vector<int32_t> PlainReadResults(std::string_view bytes, size_t capacity);

// The plain format of other tools, read the simplest way: the text is split
// into lines (CR LF, CR or LF), each line into words of digits and letters,
// and each word is a pocket, or an error named by its line and column.
struct PlainFormatRead {
  std::vector<int32_t> results;
  std::string error;  // empty when the text reads whole
};
PlainFormatRead PlainFormatReference(std::string_view text);

}  // namespace tarvik::testing

#endif  // TARVIK_TESTS_SUPPORT_PLAIN_READER_H_

/*
 * Writes result lists as text, in the window's two-digit form or as plain numbers, and draws
 * reproducible result lists from a seeded mt19937.
 */
#include "tests/support/results_text.h"

#include <random>

namespace tarvik::testing {

std::string ResultsText(std::span<const int32_t> results, int per_line, std::string_view line_end) {
  std::string text;
  // About three bytes a result, two digits and a dash, plus one line end per full line.
  text.reserve(results.size() * 3 + results.size() / per_line * line_end.size() + 8);
  int on_line = 0;
  for (const int32_t r : results) {
    if (on_line > 0) text += '-';
    // Tens then units: 7 becomes "07", 36 becomes "36".
    text += static_cast<char>('0' + r / 10);
    text += static_cast<char>('0' + r % 10);
    if (++on_line == per_line) {
      text += line_end;
      on_line = 0;
    }
  }
  // Closes a partial last line, so every line ends with line_end.
  if (on_line > 0) text += line_end;
  return text;
}

std::string OtherToolText(std::span<const int32_t> results, int per_line,
                          std::string_view separator, std::string_view line_end) {
  std::string text;
  int on_line = 0;
  for (const int32_t r : results) {
    if (on_line > 0) text += separator;
    text += std::to_string(r);
    if (++on_line == per_line) {
      text += line_end;
      on_line = 0;
    }
  }
  if (on_line > 0) text += line_end;
  return text;
}

std::vector<int32_t> RandomResults(uint32_t seed, size_t count, int32_t highest, int32_t lowest) {
  // mt19937's words are fixed by the standard; a distribution's use of them
  // is not, so the modulo keeps the results the same on every library.
  std::mt19937 random(seed);
  const uint32_t values = static_cast<uint32_t>(highest - lowest + 1);
  std::vector<int32_t> results(count);
  // With highest 36 and lowest 0 the words are taken modulo 37, from 0 to 36.
  for (int32_t& r : results) r = lowest + static_cast<int32_t>(random() % values);
  return results;
}

std::vector<int32_t> BiasedResults(uint32_t seed, size_t count, int32_t pocket, int32_t one_in) {
  std::mt19937 random(seed);
  std::vector<int32_t> results(count);
  for (int32_t& r : results) {
    if (random() % static_cast<uint32_t>(one_in) == 0) {
      r = pocket;
    } else {
      const int32_t other = static_cast<int32_t>(random() % 36);
      // Draws from the other 36 pockets: for pocket 17, 0 to 16 stay and 17 to 35 become 18 to 36,
      // so 17 never comes from here.
      r = other < pocket ? other : other + 1;
    }
  }
  return results;
}

}  // namespace tarvik::testing

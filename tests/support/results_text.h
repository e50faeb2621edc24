// Results files for the tests and benchmarks, from one generator.
//
// ResultsText writes results in the form the window reads back exactly: each
// as two digits ("00" to "99"), "-" between them, per_line of them a line,
// every line (the last too) ended by line_end. RandomResults draws the
// results: the same for the same seed on any machine.
#ifndef TARVIK_TESTS_SUPPORT_RESULTS_TEXT_H_
#define TARVIK_TESTS_SUPPORT_RESULTS_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::testing {

// Values outside 0 to 99 are the caller's error.
std::string ResultsText(std::span<const int32_t> results, int per_line = 20,
                        std::string_view line_end = "\n");

// Results as other tools write them, which the window's rules misread: each
// number as written ("8", "13"), `separator` between them, per_line of them
// a line (1: one number per line), every line ended by line_end.
std::string OtherToolText(std::span<const int32_t> results, int per_line = 1,
                          std::string_view separator = ", ", std::string_view line_end = "\n");

// count values from lowest to highest, each (near enough) equally likely.
std::vector<int32_t> RandomResults(uint32_t seed, size_t count, int32_t highest,
                                   int32_t lowest = 0);

// count results of a wheel of 37 pockets on which `pocket` comes up with
// chance (near enough) 1 / one_in and the other 36 share the rest equally;
// the same for the same seed on any machine.
std::vector<int32_t> BiasedResults(uint32_t seed, size_t count, int32_t pocket, int32_t one_in);

}  // namespace tarvik::testing

#endif  // TARVIK_TESTS_SUPPORT_RESULTS_TEXT_H_

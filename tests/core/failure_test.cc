// What the user is told of a failure: the closing stop of sentences, and the
// wording each kind the core raises is said in.
#include "core/failure.h"

#include <gtest/gtest.h>

#include "core/format/plain_results.h"
#include "core/in_out_error.h"
#include "core/results_reader.h"

namespace tarvik {
namespace {

// Each case is told both ways. As a sentence, a stop is added only when the last byte sorts after
// '.'. So "Why?", "a path/", "I/O error 32" and the non-ASCII message (its last UTF-8 byte is at
// or above 0x80) gain one. "Wow!", "Ends in -" and "(closed)" do not, "Done." keeps its own stop,
// and the empty message stays empty. As a fragment, every message comes back unchanged.
TEST(FailureText, ClosesSentencesWhoseLastByteSortsAfterTheStop) {
  const struct {
    const char* message;
    const char* sentence;  // told as a sentence
  } cases[] = {
      {"File not found", "File not found."},
      {"I/O error 32", "I/O error 32."},
      {"Done.", "Done."},
      {"Why?", "Why?."},
      {"Wow!", "Wow!"},
      {"Ends in -", "Ends in -"},
      {"a path/", "a path/."},
      {"(closed)", "(closed)"},
      {"Нет места", "Нет места."},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureText(Failure(c.message, Failure::Wording::kSentence)), c.sentence)
        << c.message;
    EXPECT_EQ(FailureText(Failure(c.message, Failure::Wording::kFragment)), c.message) << c.message;
  }
}

// An EInOutError is told as a sentence with the stop added. A PlainFormatError, which puts its
// line and column before the message, and LoadCancelled are both told unchanged as fragments. The
// second case holds only if kErrnoCodeBase + 5 reads "I/O error 1005".
TEST(FailureText, EachKindOfTheCoreIsSaidInItsOwnWording) {
  const struct {
    Failure failure;
    const char* what;
    const char* told;
  } cases[] = {
      {EInOutError(kFileNotFound), "File not found", "File not found."},
      {EInOutError(kErrnoCodeBase + 5), "I/O error 1005", "I/O error 1005."},
      {PlainFormatError(12, 5, "41 is not a pocket"), "line 12, column 5: 41 is not a pocket",
       "line 12, column 5: 41 is not a pocket"},
      {LoadCancelled(), "load cancelled", "load cancelled"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(c.failure.what(), c.what);
    EXPECT_EQ(FailureText(c.failure), c.told) << c.what;
  }
  // The position given to the constructor stays readable apart from the message text.
  const PlainFormatError plain(12, 5, "41 is not a pocket");
  EXPECT_EQ(plain.line(), 12);
  EXPECT_EQ(plain.column(), 5);
}

}  // namespace
}  // namespace tarvik

/*
 * Splits bytes into pocket numbers. Each byte is classified by a table; digits build a run, and
 * any other byte ends that run, checks it against 36 and queues it in a batch that Flush hands to
 * the sink. Line, column and the letters just before a run are tracked only so that an error can
 * name where it starts.
 */
#include "core/plain_results.h"

#include <array>
#include <utility>

namespace tarvik {

namespace {

enum ByteClass : uint8_t { kOther, kDigit, kLetter, kLineFeed, kCarriageReturn };

// Only ASCII digits, letters, LF and CR are told apart; every other byte, including those above
// 127, is kOther and simply separates runs.
constexpr std::array<ByteClass, 256> kClass = [] {
  std::array<ByteClass, 256> table{};
  for (int c = '0'; c <= '9'; ++c) table[c] = kDigit;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = kLetter;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = kLetter;
  table['\n'] = kLineFeed;
  table['\r'] = kCarriageReturn;
  return table;
}();

constexpr int64_t kHighestPocket = 36;
constexpr size_t kMessageDigits = 12;  // longer runs and words are cut in messages

}  // namespace

PlainResultsScanner::PlainResultsScanner(Mode mode, ResultsSink sink)
    : mode_(mode), sink_(std::move(sink)) {}

bool PlainResultsScanner::Feed(std::string_view bytes) {
  const bool strict = mode_ == Mode::kStrict;
  for (size_t i = 0; i < bytes.size() && !error_; ++i) {
    const char c = bytes[i];
    const ByteClass kind = kClass[static_cast<uint8_t>(c)];
    // Line and column: CR LF is one line end, a CR alone is one too.
    if (kind == kLineFeed && after_cr_) {
      after_cr_ = false;
      continue;  // the line already ended at the CR
    }
    after_cr_ = kind == kCarriageReturn;
    ++column_;
    if (kind == kDigit) {
      if (!in_run_) {
        in_run_ = true;
        run_line_ = line_;
        run_column_ = column_;
        run_value_ = 0;
        run_text_.clear();
        if (strict && after_letter_) {
          Fail(word_line_, word_column_, word_text_ + c + " is not a number");
          break;
        }
      }
      if (strict) {
        // Growth stops once the value passes 36, so it stays at most 369 and cannot overflow on
        // long runs of digits.
        if (run_value_ <= kHighestPocket) run_value_ = run_value_ * 10 + (c - '0');
        if (run_text_.size() < kMessageDigits) run_text_.push_back(c);
      }
      continue;
    }
    if (in_run_) {
      if (strict && kind == kLetter) {
        run_text_.push_back(c);
        Fail(run_line_, run_column_, run_text_ + " is not a number");
        break;
      }
      EndRun();
    }
    if (kind == kLetter) {
      if (!after_letter_) {
        word_line_ = line_;
        word_column_ = column_;
        word_text_.clear();
      }
      if (word_text_.size() < kMessageDigits) word_text_.push_back(c);
    }
    after_letter_ = kind == kLetter;
    if (kind == kLineFeed || kind == kCarriageReturn) {
      ++line_;
      column_ = 0;
    }
  }
  Flush();
  return !error_;
}

void PlainResultsScanner::Finish() {
  if (!error_ && in_run_) EndRun();
  Flush();
}

void PlainResultsScanner::EndRun() {
  in_run_ = false;
  ++count_;
  if (mode_ == Mode::kCountOnly) return;
  if (run_value_ > kHighestPocket) {
    Fail(run_line_, run_column_,
         run_text_ + (run_text_.size() == kMessageDigits ? "..." : "") + " is not a pocket");
    return;
  }
  batch_.push_back(static_cast<int32_t>(run_value_));
}

void PlainResultsScanner::Fail(int64_t line, int64_t column, const std::string& what) {
  error_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

void PlainResultsScanner::Flush() {
  // An error drops the whole batch, including the valid results found earlier in the same Feed.
  if (error_) batch_.clear();
  if (batch_.empty()) return;
  if (sink_) sink_(batch_);
  batch_.clear();
}

}  // namespace tarvik

#include "core/format/plain_results.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "core/format/plain_block_masks.h"

namespace tarvik {

namespace {

constexpr int64_t kHighestPocket = 36;

// Room past the results for the fast path, which writes eight at a time.
constexpr size_t kBatchSlack = 8;

constexpr size_t kGroupBlocks = 32;

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
bool IsLetter(char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }

}  // namespace

PlainResultsScanner::PlainResultsScanner(Mode mode, ResultsSink sink, Zeros zeros)
    : mode_(mode), sink_(std::move(sink)), zeros_(zeros) {}

bool PlainResultsScanner::Feed(std::string_view bytes) {
  return WithFastestPlainBlocks([&](auto twin) { return FeedBlocks<decltype(twin)>(bytes); });
}

template <typename PlainBlocks>
bool PlainResultsScanner::FeedBlocks(std::string_view bytes) {
  if (failure_) return false;
  // A run and its separator take two bytes, so this is room for all of them.
  batch_.resize(batch_size_ + bytes.size() / 2 + 2 + kBatchSlack);
  const char* data = bytes.data();
  // Blocks are classified a group at a time, so that the vector constants
  // are set up once a group rather than once a block.
  alignas(32) uint8_t values[kGroupBlocks * kBlockBytes];
  PlainMasks masks[kGroupBlocks];
  size_t i = 0;
  while (i < bytes.size() && !failure_) {
    const size_t blocks = std::min((bytes.size() - i) / kBlockBytes, kGroupBlocks);
    if (blocks == 0) {  // less than a block left
      ScanByte(data[i]);
      ++i;
      continue;
    }
    PlainBlocks::Classify(data + i, blocks, masks, values);
    for (size_t b = 0; b < blocks && !failure_; ++b, i += kBlockBytes) {
      // Letters go byte by byte, and so does a digit right after one.
      if (masks[b].letter == 0 && !(after_letter_ && (masks[b].digit & 1))) {
        ScanQuietBlock<PlainBlocks>(data + i, masks[b], values + b * kBlockBytes);
        continue;
      }
      for (size_t k = 0; k < kBlockBytes && !failure_; ++k) ScanByte(data[i + k]);
    }
  }
  Flush();
  return !failure_;
}

bool PlainResultsScanner::FeedZeros(uint64_t count) {
  if (failure_ || count == 0) return !failure_;
  batch_.resize(batch_size_ + 1 + kBatchSlack);  // room for the run the first NUL ends
  ScanByte('\0');
  // The rest only move the column on: after one NUL there is no run, no
  // word and no CR in progress.
  offset_ += static_cast<int64_t>(count - 1);
  Flush();
  return !failure_;
}

void PlainResultsScanner::Finish() {
  batch_.resize(batch_size_ + 1);
  if (!failure_ && in_run_) EndRun();
  Flush();
}

// Byte by byte, for blocks that hold letters or line ends, and block ends.
void PlainResultsScanner::ScanByte(char c) {
  const int64_t at = offset_++;
  if (IsDigit(c)) {
    if (!in_run_) {
      StartRun(at);
      if (after_letter_ && mode_ == Mode::kStrict) {
        word_.push_back(c);
        Fail(word_line_, word_column_, word_ + " is not a number");
        return;
      }
    }
    AddDigit(c);
    after_cr_ = false;
    return;
  }
  if (in_run_) {
    if (IsLetter(c) && mode_ == Mode::kStrict) {
      Fail(run_line_, run_column_, RunText() + c + " is not a number");
      return;
    }
    EndRun();
  }
  const bool letter = IsLetter(c);
  if (letter) {
    if (!after_letter_) {
      word_line_ = line_;
      word_column_ = at - line_start_ + 1;
      word_.clear();
    }
    if (word_.size() < kMessageBytes) word_.push_back(c);
  }
  after_letter_ = letter;
  // CR LF is one line end, and a CR alone is one too.
  if (c == '\n' && !after_cr_) NewLine(at + 1);
  if (c == '\r') NewLine(at + 1);
  if (c == '\n' && after_cr_) line_start_ = at + 1;  // the line began after the LF
  after_cr_ = c == '\r';
}

// A block of digits and separators only: runs found from the digit mask.
// The loop keeps what it writes in locals; members written through the
// strings' char pointers would otherwise be reloaded at every run.
// A block of digits, separators and line ends: runs found from the masks.
template <typename PlainBlocks>
void PlainResultsScanner::ScanQuietBlock(const char* block, const PlainMasks& masks,
                                         const uint8_t* values) {
  const int64_t base = offset_;
  uint64_t digits = masks.digit;
  int first = 0;  // the first byte not taken by a run from the last block
  if (in_run_) {
    // The run from the last block goes on up to the first non-digit.
    const int length = ~digits == 0 ? kBlockBytes : std::countr_zero(~digits);
    for (int k = 0; k < length; ++k) AddDigit(block[k]);
    if (length == kBlockBytes) {
      offset_ += kBlockBytes;
      after_cr_ = after_letter_ = false;
      return;
    }
    EndRun();
    if (failure_) return;
    digits &= ~uint64_t{0} << length;
    first = length;
  }
  // A run that reaches the block's end goes on into the next block: it is
  // left to the general path below. It starts after the block's last line
  // end, if any, so the line count below is right for it.
  uint64_t tail = 0;
  if (digits >> (kBlockBytes - 1)) {
    const int length = std::countl_zero(~digits);  // digits at the block's end
    tail = ~uint64_t{0} << (kBlockBytes - length);
  }
  const uint64_t inner = digits & ~tail;
  const uint64_t starts = inner & ~(inner << 1);
  const bool counting = mode_ == Mode::kCountOnly;
  // In the strict mode the fast path takes runs of one or two digits within
  // the pockets; anything else goes through the general path, which names
  // an error's line and column.
  // Where "00" is a pocket of its own, every run goes the general way.
  const bool simple =
      counting || (zeros_ == Zeros::kAllZero && (inner & (inner >> 1) & (inner >> 2)) == 0 &&
                   (starts & masks.past_pockets) == 0);
  if (!simple && masks.line_end != 0) {
    // The general path needs each run's line: byte by byte, from `first`.
    offset_ = base + first;
    if (first > 0) after_cr_ = after_letter_ = false;
    for (int k = first; k < kBlockBytes && !failure_; ++k) ScanByte(block[k]);
    return;
  }
  offset_ = base + kBlockBytes;
  if (simple) {
    if (counting) {
      count_ += std::popcount(starts);
    } else {
      // Each run starts at a set bit of `starts`; no run starts at the last
      // byte here, so every value is that of the run's own bytes.
      const int runs = PlainBlocks::CompactRunValues(values, starts, batch_.data() + batch_size_);
      count_ += runs;
      batch_size_ += static_cast<size_t>(runs);
    }
    digits = tail;
  }
  if (masks.line_end != 0) {
    // CR LF is one line end, at the CR; a CR alone is one; so is an LF alone.
    const uint64_t lf_after_cr =
        masks.line_end & ~masks.cr & ((masks.cr << 1) | (after_cr_ ? 1 : 0));
    line_ += std::popcount(masks.line_end & ~lf_after_cr);
    line_start_ = base + (kBlockBytes - std::countl_zero(masks.line_end));
  }
  after_cr_ = (masks.cr >> (kBlockBytes - 1)) != 0;
  after_letter_ = false;
  // What is left: the run that goes on into the next block, or, in a block
  // with no line end, runs the fast path does not take. Each goes through the
  // same steps as byte by byte.
  while (digits != 0 && !failure_) {
    const int start = std::countr_zero(digits);
    const uint64_t rest = ~(digits >> start);
    const int length = rest == 0 ? kBlockBytes : std::countr_zero(rest);
    StartRun(base + start);
    const int end = std::min(start + length, kBlockBytes);
    for (int k = start; k < end; ++k) AddDigit(block[k]);
    if (end == kBlockBytes) return;  // goes on into the next block
    EndRun();
    digits &= ~uint64_t{0} << end;
  }
}

inline void PlainResultsScanner::StartRun(int64_t at) {
  in_run_ = true;
  ++count_;
  run_line_ = line_;
  run_column_ = at - line_start_ + 1;
  run_value_ = 0;
  run_length_ = 0;
}

inline void PlainResultsScanner::AddDigit(char c) {
  if (mode_ == Mode::kCountOnly) return;
  if (run_value_ <= kHighestPocket) run_value_ = run_value_ * 10 + (c - '0');
  if (run_length_ < kMessageBytes) run_digits_[run_length_] = c;
  ++run_length_;
}

std::string PlainResultsScanner::RunText() const {
  std::string text(run_digits_, std::min(run_length_, kMessageBytes));
  return run_length_ > kMessageBytes ? text + "..." : text;
}

inline void PlainResultsScanner::EndRun() {
  in_run_ = false;
  if (mode_ == Mode::kCountOnly) return;
  if (run_value_ > kHighestPocket) {
    Fail(run_line_, run_column_, RunText() + " is not a pocket");
    return;
  }
  if (run_value_ == 0 && run_length_ > 1 && zeros_ != Zeros::kAllZero) {
    const int zeros = zeros_ == Zeros::kSingleZero ? 1 : zeros_ == Zeros::kDoubleZero ? 2 : 3;
    if (run_length_ == 2 && zeros == 1) {
      batch_[batch_size_++] = 0;
    } else if (run_length_ <= static_cast<size_t>(zeros)) {
      batch_[batch_size_++] = run_length_ == 2 ? kDoubleZero : kTripleZero;
    } else {
      Fail(run_line_, run_column_,
           RunText() + " is not a pocket of a " +
               (zeros == 1   ? "single"
                : zeros == 2 ? "double"
                             : "triple") +
               "-zero wheel");
    }
    return;
  }
  batch_[batch_size_++] = static_cast<int32_t>(run_value_);
}

void PlainResultsScanner::NewLine(int64_t next_line_start) {
  ++line_;
  line_start_ = next_line_start;
}

void PlainResultsScanner::Fail(int64_t line, int64_t column, const std::string& problem) {
  failure_.emplace(line, column, problem);
}

void PlainResultsScanner::Flush() {
  if (batch_size_ > 0 && sink_ && !failure_) sink_(std::span(batch_.data(), batch_size_));
  batch_size_ = 0;
}

}  // namespace tarvik

#include "core/format/results_scanner.h"

#include <algorithm>
#include <bit>

#include "core/format/dash_block_masks.h"

namespace tarvik {

namespace {

// The most blocks Feed classifies before it scans them.
constexpr size_t kRunBlocks = 32;

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (base == 16 && c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (base == 16 && c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value;
}

}  // namespace

int32_t LenientTwoCharValue(char first, char second) {
  const auto decimal = [](char c) { return static_cast<unsigned char>(c - '0') <= 9; };
  if (decimal(first) && decimal(second)) return (first - '0') * 10 + (second - '0');
  const char text[3] = {first, second, 0};
  int i = 0;
  while (text[i] == ' ') ++i;
  if (text[i] == '+') ++i;
  int base = 10;
  if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
    base = 16;
    ++i;
  } else if (text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  int32_t value = 0;
  for (int digit; i < 2 && (digit = DigitValue(text[i], base)) >= 0; ++i) {
    value = value * base + digit;
  }
  return value;
}

ResultsScanner::ResultsScanner(int32_t* table, int32_t capacity)
    : table_(table), capacity_(capacity), mode_(capacity > 0 ? Mode::kInLine : Mode::kEnded) {}

bool ResultsScanner::Feed(const char* data, size_t size) {
  size_t i = 0;
  while (i < size && WantsMore()) {
    // Whole 64-byte blocks of one line go through the mask path; the rest,
    // and any block holding a line control byte, byte by byte.
    if (mode_ == Mode::kInLine && size - i >= kBlockBytes) {
      if (DashBlock::IsQuiet(data + i)) {
        // A run of quiet blocks only extends the token in progress.
        do {
          i += kBlockBytes;
        } while (size - i >= kBlockBytes && DashBlock::IsQuiet(data + i));
        token_length_ = 2;
        before_last_ = data[i - 2];
        last_ = data[i - 1];
        at_line_start_ = false;
        continue;
      }
      // The blocks up to the next one with a line control byte (or a few
      // dozen) are classified first, then scanned as one run.
      DashMasks masks[kRunBlocks];
      size_t run = 0;
      while (run < kRunBlocks && size - i - run * kBlockBytes >= kBlockBytes) {
        masks[run] = DashBlock::Classify(data + i + run * kBlockBytes);
        if (masks[run].line_control != 0) break;
        ++run;
      }
      if (run > 0) {
        i += ScanBlocksFast(data + i, masks, run) * kBlockBytes;
        continue;
      }
      const size_t end = i + kBlockBytes;
      for (; i < end && WantsMore(); ++i) ScanByte(data[i]);
      continue;
    }
    ScanByte(data[i]);
    ++i;
  }
  return WantsMore();
}

bool ResultsScanner::FeedClassified(const char* data, size_t blocks, const DashMasks* masks) {
  size_t b = 0;
  while (b < blocks && WantsMore()) {
    const char* block = data + b * kBlockBytes;
    if (mode_ != Mode::kInLine || masks[b].line_control != 0) {
      for (int k = 0; k < kBlockBytes && WantsMore(); ++k) ScanByte(block[k]);
      ++b;
      continue;
    }
    if (masks[b].separator != 0) {
      b += ScanBlocksFast(block, masks + b, blocks - b);
      continue;
    }
    // A run of blocks with no separator and no line control byte only
    // extends the token in progress.
    do {
      ++b;
    } while (b < blocks && (masks[b].separator | masks[b].line_control) == 0);
    token_length_ = 2;
    before_last_ = data[b * kBlockBytes - 2];
    last_ = data[b * kBlockBytes - 1];
    at_line_start_ = false;
  }
  return WantsMore();
}

bool ResultsScanner::FeedTokenBytes(const char* data, size_t size) {
  // Such bytes neither end a skipped rest nor the data.
  if (size == 0 || mode_ != Mode::kInLine) return WantsMore();
  if (size == 1) {
    ScanByte(data[0]);
  } else {
    token_length_ = 2;
    before_last_ = data[size - 2];
    last_ = data[size - 1];
    at_line_start_ = false;
  }
  return WantsMore();
}

bool ResultsScanner::FeedShortTokens(const char* data, size_t size) {
  // Only the token left at the end, a digit or none, can matter later.
  const char last = data[size - 1];
  if (last == '-') {
    token_length_ = 0;
  } else {
    token_length_ = 1;
    last_ = last;
  }
  at_line_start_ = false;
  return WantsMore();
}

bool ResultsScanner::FeedZeros(uint64_t count) {
  // A NUL byte is neither a separator nor a line control byte: a run of them
  // only extends the token in progress, and a skipped rest stays skipped.
  if (count == 0 || mode_ != Mode::kInLine) return WantsMore();
  if (count == 1) {
    ScanByte('\0');
  } else {
    token_length_ = 2;
    before_last_ = last_ = '\0';
    at_line_start_ = false;
  }
  return WantsMore();
}

void ResultsScanner::Finish() {
  if (mode_ == Mode::kInLine) EndToken();
  if (WantsMore()) mode_ = Mode::kEnded;
}

void ResultsScanner::ScanByte(char c) {
  if (mode_ == Mode::kSkippingRest) {
    if (c == '\n') {
      mode_ = Mode::kInLine;
      at_line_start_ = true;
    } else if (c == kCtrlZ) {
      mode_ = Mode::kEnded;
    }
    return;
  }
  switch (c) {
    case '\r':
      return;
    case '\n':
      EndToken();
      at_line_start_ = true;
      return;
    case kCtrlZ:
      if (at_line_start_) {
        mode_ = Mode::kEnded;
        return;
      }
      EndToken();
      if (mode_ == Mode::kInLine) mode_ = Mode::kSkippingRest;
      return;
    case '-':
      EndToken();
      break;
    default:
      before_last_ = last_;
      last_ = c;
      if (token_length_ < 2) ++token_length_;
      break;
  }
  at_line_start_ = false;
}

// Blocks with no line control byte: every "-" ends a token, and the
// results are found with mask arithmetic instead of a step per byte. Bit k of
// a mask stands for byte k; the token in progress supplies bytes -1 and -2.
//
// A worked example: a block that starts a line with "32-0-5-17-" (its first
// ten bytes shown; a mask is drawn byte 0 first, "1" for a set bit):
//
//   bytes              3 2 - 0 - 5 - 1 7 -
//   separators         . . 1 . 1 . 1 . . 1    from DashBlock::Classify
//   zeros              . . . 1 . . . . . .    from DashBlock::Classify
//   in_token           1 1 . 1 . 1 . 1 1 .    ~separators
//   before1_in_token   . 1 1 . 1 . 1 . 1 1    in_token << 1 (no token before)
//   before2_in_token   . . 1 1 . 1 . 1 . 1    in_token << 2
//   before1_zero       . . . . 1 . . . . .    zeros << 1
//   two_char           . . 1 . . . . . . 1    a "-" after two token bytes
//   lone_zero          . . . . 1 . . . . .    a "-" after a "0" alone
//
// The token ends are bits 2, 4 and 9: bit 2 stores "32" (bytes 0 and 1), bit
// 4 stores 0, bit 9 stores "17" (bytes 7 and 8). The "5" at byte 5 ends at
// bit 6 with one byte and is not a "0", so it yields nothing, as the rules
// say. A token carried over from the block before sets bits 0 and 1 of the
// "before" masks (prev1_in_token, prev2_in_token, prev1_zero), and an end at
// bit 0 or 1 takes its missing bytes from last_ and before_last_.
//
// A run of such blocks keeps the token in progress in local variables, so
// that one block's end feeds the next without a trip through memory; the
// token after a block is its bytes after the last separator, counted up to
// two (countl_zero is 64 for a block with none). Bytes of a token shorter
// than two are never read, so last_ and before_last_ are simply the block's
// last two bytes.
size_t ResultsScanner::ScanBlocksFast(const char* data, const DashMasks* masks, size_t blocks) {
  int length = token_length_;
  char before_last = before_last_, last = last_;
  size_t b = 0;
  for (; b < blocks && masks[b].line_control == 0 && mode_ == Mode::kInLine; ++b) {
    const char* block = data + b * kBlockBytes;
    const uint64_t separators = masks[b].separator;
    const uint64_t prev1_in_token = length >= 1 ? 1 : 0;
    const uint64_t prev2_in_token = length >= 2 ? 1 : 0;
    const uint64_t prev1_zero = (length >= 1 && last == '0') ? 1 : 0;
    const uint64_t in_token = ~separators;
    // Bit k: byte k-1 (resp. k-2) belongs to a token, or is a "0".
    const uint64_t before1_in_token = (in_token << 1) | prev1_in_token;
    const uint64_t before2_in_token = (in_token << 2) | (prev1_in_token << 1) | prev2_in_token;
    const uint64_t before1_zero = (masks[b].zero << 1) | prev1_zero;
    // A separator ends a token of two or more bytes, or a lone "0".
    const uint64_t two_char = separators & before1_in_token & before2_in_token;
    const uint64_t lone_zero = separators & before1_zero & ~before2_in_token;

    for (uint64_t ends = two_char | lone_zero; ends != 0 && WantsMore(); ends &= ends - 1) {
      const int k = std::countr_zero(ends);
      if ((lone_zero >> k) & 1) {
        Store(0);
      } else {
        const char second = k >= 1 ? block[k - 1] : last;
        const char first = k >= 2 ? block[k - 2] : (k == 1 ? last : before_last);
        Store(LenientTwoCharValue(first, second));
      }
    }

    length = std::min(std::countl_zero(separators), 2);
    before_last = block[kBlockBytes - 2];
    last = block[kBlockBytes - 1];
  }
  if (b > 0) {
    token_length_ = length;
    before_last_ = before_last;
    last_ = last;
    at_line_start_ = false;
  }
  return b;
}

void ResultsScanner::EndToken() {
  if (token_length_ >= 2) {
    Store(LenientTwoCharValue(before_last_, last_));
  } else if (token_length_ == 1 && last_ == '0') {
    Store(0);
  }
  token_length_ = 0;
}

void ResultsScanner::Store(int32_t value) {
  table_[count_++] = value;
  if (count_ == capacity_) mode_ = Mode::kEnded;
}

}  // namespace tarvik

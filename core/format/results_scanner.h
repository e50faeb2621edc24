// ResultsScanner: turns the bytes of a results file into results, block by
// block, holding only a few bytes of state between blocks.
//
// The rules it applies:
//  - Lines end at LF; a CR is dropped wherever it stands, so CR LF ends a line
//    and a lone CR joins its two sides into one line.
//  - A Ctrl-Z as the first byte of a line (CRs aside) ends the data. Inside a
//    line it ends that line; the rest up to the next LF is skipped, and a
//    Ctrl-Z within that rest ends the data.
//  - Within a line, "-" separates tokens, and the line's start and end count
//    as separators. A token "0" yields 0; a token of two or more bytes yields
//    LenientTwoCharValue of its last two bytes; any other token yields nothing.
//  - Results are stored from index 0 on; once `capacity` are stored the
//    scanner stops and wants no more input. It never writes past capacity.
//
// Feed may be called with blocks of any size, cut anywhere; the results are
// the same as for the whole input in one block. Call Finish once after the
// last block: it closes a last line that has no line break.
//
// Lifetimes: the scanner does not own its table. The caller's table of at
// least `capacity` values must outlive the scanner (it is written by Feed,
// FeedZeros and Finish), and no one else may write it meanwhile. The blocks
// passed to Feed need only live for that call: the scanner keeps the bytes it
// still needs (the last two of the token in progress) itself.
#ifndef TARVIK_CORE_FORMAT_RESULTS_SCANNER_H_
#define TARVIK_CORE_FORMAT_RESULTS_SCANNER_H_

#include <cstddef>
#include <cstdint>

namespace tarvik {

struct DashMasks;

// The lenient integer conversion of a two-character text: leading blanks, an
// optional "+", then decimal digits, or hexadecimal after "$", "x", "X" or
// "0x"/"0X", up to the first character that is not a digit of the base.
int32_t LenientTwoCharValue(char first, char second);

class ResultsScanner {
 public:
  // table: capacity values, the caller's, outliving the scanner.
  ResultsScanner(int32_t* table, int32_t capacity);

  // Scans the next size bytes. Returns WantsMore().
  bool Feed(const char* data, size_t size);

  // Scans `blocks` whole blocks of kBlockBytes at data, given their dash
  // masks as DashBlockPortable::Classify gives them
  // (core/format/dash_block_masks.h), so that a caller who classifies the
  // bytes for other readers too does it once: the same as Feed of those
  // bytes. Returns WantsMore().
  bool FeedClassified(const char* data, size_t blocks, const DashMasks* masks);

  // Scans size bytes that hold no "-" and no line control byte (LF, CR,
  // Ctrl-Z), such as a run of digits: the same as Feed of them, in constant
  // time, since they can only extend the token in progress. Returns
  // WantsMore().
  bool FeedTokenBytes(const char* data, size_t size);

  // In a line, with no token in progress or a token of one byte other than
  // "0", whichever InToken() says: a "-" now would yield nothing.
  bool AtShortToken() const {
    return mode_ == Mode::kInLine && (token_length_ == 0 || (token_length_ == 1 && last_ != '0'));
  }
  bool InToken() const { return token_length_ > 0; }

  // Scans size > 0 bytes of "-" and digits "1" to "9", no two digits side by
  // side and none first when InToken(), while AtShortToken(): the same as
  // Feed of them, in constant time, since every token they end is one digit
  // other than "0" and yields nothing. Returns WantsMore().
  bool FeedShortTokens(const char* data, size_t size);

  // Scans count NUL bytes, as a hole in a sparse file reads, without
  // touching them: the same as Feed of that many NUL bytes, in constant time.
  bool FeedZeros(uint64_t count);

  // Ends the input: the line in progress, if any, ends here.
  void Finish();

  // False once the data has ended (Ctrl-Z) or the table is full.
  bool WantsMore() const { return mode_ == Mode::kInLine || mode_ == Mode::kSkippingRest; }

  int32_t count() const { return count_; }

  // Stores from table[0] on again, once the caller has taken the results
  // out. With it a small table streams a file of any length: a block of n
  // bytes yields at most n results, so a table of n + 1 never fills while
  // fed blocks of at most n bytes and emptied after each (and after Finish).
  void RestartTable() { count_ = 0; }

 private:
  enum class Mode { kInLine, kSkippingRest, kEnded };

  void ScanByte(char c);
  // Scans blocks from the first on while they hold no line control byte and
  // the scanner is in a line; returns how many.
  size_t ScanBlocksFast(const char* data, const DashMasks* masks, size_t blocks);
  void EndToken();
  void Store(int32_t value);

  int32_t* table_;
  int32_t capacity_;
  int32_t count_ = 0;
  Mode mode_;
  bool at_line_start_ = true;
  // The token in progress: its length (counted up to 2) and last two bytes.
  int token_length_ = 0;
  char before_last_ = 0;
  char last_ = 0;
};

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_RESULTS_SCANNER_H_

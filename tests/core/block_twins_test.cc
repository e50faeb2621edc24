// The readers' block masks: each vector twin against its portable twin on the
// same blocks (a table of blocks that put the bytes each twin tests at the
// edges of its ranges and of its 16- and 32-byte parts, then random blocks),
// the portable twins against the worked examples in their headers, and the
// choice of twin against the processor. The window's load twins are checked
// on groups of blocks too, since their shortcuts look at a whole group.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/format/dash_block_masks.h"
#include "core/format/digit_block_masks.h"
#include "core/format/load_block_masks.h"
#include "core/format/plain_block_masks.h"
#include "core/processor_features.h"

namespace tarvik {
namespace {

using Block = std::array<char, kBlockBytes>;

// The block `pattern` repeated fills.
Block Repeated(std::string_view pattern) {
  Block block;
  for (int k = 0; k < kBlockBytes; ++k) block[k] = pattern[k % pattern.size()];
  return block;
}

// A block of `fill` with `text` written from byte `at` on, cut at the end.
Block With(char fill, int at, std::string_view text) {
  Block block;
  block.fill(fill);
  for (size_t k = 0; k < text.size() && at + k < size_t{kBlockBytes}; ++k) block[at + k] = text[k];
  return block;
}

std::string Describe(const Block& block) {
  std::string text;
  for (char c : block) {
    const auto byte = static_cast<unsigned char>(c);
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    text += byte >= ' ' && byte < 0x7F ? std::string(1, c) : std::string(escaped);
  }
  return "\"" + text + "\"";
}

// Bytes where the vector twins move from one part or half to the next.
constexpr int kEdges[] = {0, 1, 14, 15, 16, 17, 31, 32, 33, 47, 48, 62, 63};

// --- The dash format -------------------------------------------------------

// Runs check(twin, name) for every vector twin of DashBlockPortable this
// build and processor run; returns how many.
template <typename Check>
int ForEachVectorDashTwin(Check check) {
  int twins = 0;
#if defined(__SSE2__)
  check(DashBlockSse2{}, "SSE2");
  ++twins;
#endif
  (void)check;
  return twins;
}

// What the twin gives differently from the portable twin, or "".
template <typename Twin>
std::string DashDifferences(const Block& block) {
  const DashMasks expected = DashBlockPortable::Classify(block.data());
  const DashMasks masks = Twin::Classify(block.data());
  std::string differences;
  if (masks.separator != expected.separator) differences += " separator";
  if (masks.zero != expected.zero) differences += " zero";
  if (masks.line_control != expected.line_control) differences += " line_control";
  if (Twin::IsQuiet(block.data()) != DashBlockPortable::IsQuiet(block.data())) {
    differences += " IsQuiet";
  }
  return differences;
}

std::vector<Block> TrickyDashBlocks() {
  std::vector<Block> blocks;
  using namespace std::string_view_literals;
  for (std::string_view pattern :
       {"5"sv, "-"sv, "."sv, ","sv, "0"sv, "\0"sv, "\xff"sv, "\x80"sv, "32-0-5-17-\r\n"sv, "0-"sv,
        "-0"sv, "\r\n"sv, "\x1a"sv, "a+ $"sv}) {
    blocks.push_back(Repeated(pattern));
  }
  // Each byte that matters alone at each edge of a quiet block, and the
  // bytes just either side of "-".
  for (int at : kEdges) {
    for (char c : {'-', ',', '.', '0', '\n', '\r', kCtrlZ, '\0', '\xff'}) {
      blocks.push_back(With('7', at, std::string_view(&c, 1)));
    }
  }
  return blocks;
}

TEST(DashBlockTwins, VectorTwinsAgreeWithThePortableTwin) {
  const std::vector<Block> tricky = TrickyDashBlocks();
  std::mt19937 random(7);
  const int twins = ForEachVectorDashTwin([&](auto twin, const char* name) {
    using Twin = decltype(twin);
    for (const Block& block : tricky) {
      ASSERT_EQ(DashDifferences<Twin>(block), "") << name << ", block " << Describe(block);
    }
    Block block;
    for (int round = 0; round < 2000; ++round) {
      // The bytes that matter, common.
      for (char& c : block)
        c = "-0\n\r\x1a"
            "a5"[std::uniform_int_distribution<int>(0, 6)(random)];
      ASSERT_EQ(DashDifferences<Twin>(block), "") << name << ", block " << Describe(block);
    }
    for (int round = 0; round < 2000; ++round) {
      // Quiet blocks: bytes above "-", now and then one at or below it.
      for (char& c : block)
        c = static_cast<char>(std::uniform_int_distribution<int>('.', 255)(random));
      if (round % 2 == 0) {
        block[std::uniform_int_distribution<int>(0, kBlockBytes - 1)(random)] =
            static_cast<char>(std::uniform_int_distribution<int>(0, '-')(random));
      }
      ASSERT_EQ(DashDifferences<Twin>(block), "") << name << ", block " << Describe(block);
      ASSERT_EQ(Twin::IsQuiet(block.data()), round % 2 != 0) << name << ", round " << round;
    }
  });
  if (twins == 0) GTEST_SKIP() << "this build has no vector twin of the dash masks";
}

TEST(DashBlockTwins, PortableTwinGivesTheWorkedExamples) {
  const Block line = With('7', 0, "32-0-5-17-\r\n");
  const DashMasks masks = DashBlockPortable::Classify(line.data());
  EXPECT_EQ(masks.separator, 0b1001010100u);
  EXPECT_EQ(masks.zero, 0b1000u);
  EXPECT_EQ(masks.line_control, 0b110000000000u);

  struct Quiet {
    Block block;
    bool quiet;
  };
  const Quiet cases[] = {
      {line, false},
      {Repeated("7"), true},
      {Repeated("."), true},        // just above "-"
      {Repeated("\xff"), true},     // large as an unsigned byte
      {With('7', 63, ","), false},  // just below "-"
      {With('7', 40, "+"), false},
      {With('7', 0, " "), false},
  };
  for (const Quiet& c : cases) {
    EXPECT_EQ(DashBlockPortable::IsQuiet(c.block.data()), c.quiet) << Describe(c.block);
  }
}

// --- Digits, for the count beside the window's rules -----------------------

TEST(DigitBlockTwins, TheVectorTwinAgreesWithThePortableTwin) {
#if defined(__SSE2__)
  std::vector<Block> blocks;
  // "0" and "9" and the bytes either side of them, and the byte whose
  // difference from "0" wraps, at each edge of a block of digits and of one
  // of letters.
  for (int at : kEdges) {
    for (char c : {'0', '9', '/', ':', '\0', '\xff', '\x80', '\xb9'}) {
      blocks.push_back(With('5', at, std::string_view(&c, 1)));
      blocks.push_back(With('a', at, std::string_view(&c, 1)));
    }
  }
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    Block block;
    for (char& c : block) c = static_cast<char>(random());
    blocks.push_back(block);
  }
  for (const Block& block : blocks) {
    ASSERT_EQ(DigitBlockSse2::Digits(block.data()), DigitBlockPortable::Digits(block.data()))
        << Describe(block);
  }
#else
  GTEST_SKIP() << "this build has no vector twin of the digit masks";
#endif
}

TEST(DigitBlockTwins, PortableTwinGivesTheWorkedExample) {
  const Block block = With('x', 0, "12,3\n456x7");
  EXPECT_EQ(DigitBlockPortable::Digits(block.data()), 0b1011101011u);
}

// --- The window's load: dash masks and runs of digits together --------------

template <typename Check>
int ForEachVectorLoadTwin(Check check) {
  int twins = 0;
#if defined(__SSE2__)
  check(LoadBlocksSse2{}, "SSE2");
  ++twins;
#endif
#if defined(TARVIK_CAN_BUILD_AVX2)
  if (ProcessorHasAvx2()) {
    check(LoadBlocksAvx2{}, "AVX2");
    ++twins;
  }
  if (ProcessorHasAvx512Bw()) {
    check(LoadBlocksAvx512{}, "AVX-512");
    ++twins;
  }
#endif
  (void)check;
  return twins;
}

// What the twin gives differently from the portable twin for the group of
// whole blocks in `bytes`, from either run state before it, or "".
template <typename Twin>
std::string LoadDifferences(std::string_view bytes) {
  const size_t blocks = bytes.size() / kBlockBytes;
  std::string differences;
  for (const bool digit_before : {false, true}) {
    std::vector<DashMasks> expected(blocks), masks(blocks);
    bool expected_after = digit_before, after = digit_before;
    const LoadGroup expected_group =
        LoadBlocksPortable::Classify(bytes.data(), blocks, expected.data(), expected_after);
    const LoadGroup group = Twin::Classify(bytes.data(), blocks, masks.data(), after);
    const std::string from = digit_before ? " (after a digit)" : "";
    if (group.digit_runs != expected_group.digit_runs) differences += " digit_runs" + from;
    if (group.digits_only != expected_group.digits_only) differences += " digits_only" + from;
    if (after != expected_after) differences += " digit_before" + from;
    for (size_t b = 0; b < blocks; ++b) {
      const std::string where = " of block " + std::to_string(b) + from;
      if (masks[b].separator != expected[b].separator) differences += " separator" + where;
      if (masks[b].zero != expected[b].zero) differences += " zero" + where;
      if (masks[b].line_control != expected[b].line_control) differences += " line_control" + where;
    }
    bool expected_token = digit_before, token = digit_before;
    int64_t expected_digits = 7, digits = 7;
    if (Twin::ShortTokenPrefix(bytes.data(), blocks, token, digits) !=
        LoadBlocksPortable::ShortTokenPrefix(bytes.data(), blocks, expected_token,
                                             expected_digits)) {
      differences += " ShortTokenPrefix" + from;
    }
    if (digits != expected_digits) differences += " short token digits" + from;
    if (token != expected_token) differences += " token_before" + from;
  }
  if (Twin::DigitsOnlyPrefix(bytes.data(), blocks) !=
      LoadBlocksPortable::DigitsOnlyPrefix(bytes.data(), blocks)) {
    differences += " DigitsOnlyPrefix";
  }
  return differences;
}

std::string Joined(const std::vector<Block>& blocks) {
  std::string bytes;
  for (const Block& block : blocks) bytes.append(block.data(), block.size());
  return bytes;
}

TEST(LoadBlockTwins, VectorTwinsAgreeWithThePortableTwin) {
  std::vector<std::string> groups;
  // Each block that tests the dash and digit masks, alone.
  for (const Block& block : TrickyDashBlocks()) groups.push_back(Joined({block}));
  for (int at : kEdges) {
    for (char c : {'0', '9', '/', ':', '\0', '\xff', '\x80', '\xb9'}) {
      groups.push_back(Joined({With('5', at, std::string_view(&c, 1))}));
    }
  }
  // Groups of digits, whole or spoilt by one byte in their first or a later
  // block, which decides whether a group can be taken whole.
  const Block digits = Repeated("0123456789");
  for (size_t blocks : {size_t{1}, size_t{2}, size_t{64}}) {
    groups.push_back(Joined(std::vector<Block>(blocks, digits)));
    for (size_t spoilt : {size_t{0}, blocks / 2, blocks - 1}) {
      for (int at : {0, 31, 32, 63}) {
        for (char c : {'-', '/', ':', '\n', 'a'}) {
          std::vector<Block> group(blocks, digits);
          group[spoilt][at] = c;
          groups.push_back(Joined(group));
        }
      }
    }
  }
  // Longer lines of digits, spoilt in their first stretch of blocks or a
  // later one, which decides how many stretches can be taken whole.
  for (size_t blocks : {kDigitStretchBlocks + 1, 2 * kDigitStretchBlocks + 3}) {
    groups.push_back(Joined(std::vector<Block>(blocks, digits)));
    for (size_t spoilt : {size_t{1}, kDigitStretchBlocks - 1, kDigitStretchBlocks, blocks - 1}) {
      std::vector<Block> group(blocks, digits);
      group[spoilt][spoilt % kBlockBytes] = '-';
      groups.push_back(Joined(group));
    }
  }
  // Lone digits between "-", spoilt by a "0", two digits side by side, a
  // byte next to "1" or "9" or "-", or a line control byte, at each edge of
  // a block in the middle or at the end of groups short and long.
  for (std::string_view pattern : {"-5", "5-", "-1-9--2-", "-9-8-7-6-5-4-3-2-1"}) {
    const Block lone = Repeated(pattern);
    for (size_t blocks : {size_t{1}, size_t{3}, size_t{17}, size_t{40}}) {
      groups.push_back(Joined(std::vector<Block>(blocks, lone)));
      for (size_t spoilt : {blocks / 2, blocks - 1}) {
        for (int at : kEdges) {
          for (char c : {'0', '5', ':', '/', ',', '.', '\n', 'a'}) {
            std::vector<Block> group(blocks, lone);
            group[spoilt][at] = c;
            groups.push_back(Joined(group));
          }
        }
      }
    }
  }
  // Random groups of the bytes that matter, in long lines and short, and of
  // any bytes at all.
  std::mt19937 random(9);
  for (int round = 0; round < 600; ++round) {
    const std::string_view alphabet = round % 3 == 0   ? "-0123456789"
                                      : round % 3 == 1 ? "--0123456789\n\r\x1a a."
                                                       : "";
    std::string bytes(kBlockBytes * std::uniform_int_distribution<size_t>(1, 64)(random), ' ');
    for (char& c : bytes) {
      c = alphabet.empty()
              ? static_cast<char>(random())
              : alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
    }
    groups.push_back(bytes);
  }
  // Random lone digits between "-", now and then spoilt somewhere.
  for (int round = 0; round < 300; ++round) {
    std::string bytes(kBlockBytes * std::uniform_int_distribution<size_t>(1, 8)(random), '-');
    for (size_t k = 1; k < bytes.size(); ++k) {
      if (bytes[k - 1] == '-' && random() % 2 == 0) bytes[k] = "123456789"[random() % 9];
    }
    if (round % 2 == 0) bytes[random() % bytes.size()] = "05\n/:"[random() % 5];
    groups.push_back(bytes);
  }
  const int twins = ForEachVectorLoadTwin([&](auto twin, const char* name) {
    for (const std::string& bytes : groups) {
      ASSERT_EQ(LoadDifferences<decltype(twin)>(bytes), "")
          << name << ", " << bytes.size() / kBlockBytes << " blocks, the first "
          << Describe(*reinterpret_cast<const Block*>(bytes.data()));
    }
  });
  if (twins == 0) GTEST_SKIP() << "this build has no vector twin of the load masks";
}

TEST(LoadBlockTwins, PortableTwinGivesTheWorkedExamples) {
  struct Case {
    const char* name;
    std::string bytes;
    bool digit_before;
    LoadGroup group;
    bool digit_after;
    DashMasks first;
  };
  const std::string digits = Joined({Repeated("0123456789"), Repeated("0123456789")});
  const Case cases[] = {
      {"the worked example",
       Joined({With('x', 0, "12-0-5-\n")}),
       false,
       {3, false},
       false,
       {.separator = 0b1010100, .zero = 0b1000, .line_control = 0b10000000}},
      {"digits alone", digits, false, {1, true}, true, {0, 0, 0}},
      {"digits alone after a digit", digits, true, {0, true}, true, {0, 0, 0}},
      // No separator: its "0"s can end no token, and zero says nothing.
      {"a run of 0s", Joined({With('0', 63, "x")}), false, {1, false}, false, {0, 0, 0}},
      {"one 0 before a separator",
       Joined({With('0', 63, "-")}),
       true,
       {0, false},
       false,
       {.separator = uint64_t{1} << 63, .zero = ~uint64_t{0} >> 1, .line_control = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t blocks = c.bytes.size() / kBlockBytes;
    std::vector<DashMasks> masks(blocks);
    bool digit = c.digit_before;
    EXPECT_EQ(LoadBlocksPortable::Classify(c.bytes.data(), blocks, masks.data(), digit), c.group);
    EXPECT_EQ(digit, c.digit_after);
    EXPECT_EQ(masks[0].separator, c.first.separator);
    EXPECT_EQ(masks[0].zero, c.first.zero);
    EXPECT_EQ(masks[0].line_control, c.first.line_control);
  }
}

TEST(LoadBlockTwins, PortableTwinTakesTheLongStretches) {
  const Block digits = Repeated("0123456789");
  const auto digit_line = [&](size_t blocks, size_t spoilt) {
    std::vector<Block> line(blocks, digits);
    if (spoilt < blocks) line[spoilt][40] = ' ';
    return Joined(line);
  };
  struct DigitsCase {
    const char* name;
    std::string bytes;
    size_t prefix;
  };
  const DigitsCase digit_cases[] = {
      {"no block", "", 0},
      {"digits alone", digit_line(130, 130), 130},
      {"spoilt in the first block", digit_line(130, 0), 0},
      {"spoilt late in the first stretch", digit_line(130, 63), 0},
      {"spoilt in the second stretch", digit_line(130, 100), 64},
      {"spoilt in the last, short stretch", digit_line(130, 129), 128},
  };
  for (const DigitsCase& c : digit_cases) {
    EXPECT_EQ(LoadBlocksPortable::DigitsOnlyPrefix(c.bytes.data(), c.bytes.size() / kBlockBytes),
              c.prefix)
        << c.name;
  }

  struct ShortCase {
    const char* name;
    std::string bytes;
    bool token_before;
    size_t prefix;
    int64_t digits;  // added to 5
    bool token_after;
  };
  const Block dash_five = Repeated("-5"), five_dash = Repeated("5-");
  const ShortCase short_cases[] = {
      {"-5 after a digit", Joined({dash_five, dash_five}), true, 2, 5 + 64, true},
      {"5- after a separator", Joined({five_dash, five_dash}), false, 2, 5 + 64, false},
      {"5- after a digit: two side by side", Joined({five_dash}), true, 0, 5, true},
      {"-5 then 5-: two side by side across blocks", Joined({dash_five, five_dash}), false, 1,
       5 + 32, true},
      {"a lone 0 yields a result", Joined({dash_five, With('-', 9, "0")}), false, 1, 5 + 32, true},
      {"two digits", Joined({dash_five, With('-', 20, "12")}), false, 1, 5 + 32, true},
      {"a line break", Joined({dash_five, With('-', 63, "\n")}), false, 1, 5 + 32, true},
      {"a byte next to 1 to 9", Joined({With('-', 5, ":")}), false, 0, 5, false},
      {"separators alone", Joined({Repeated("-")}), true, 1, 5, false},
  };
  for (const ShortCase& c : short_cases) {
    bool token = c.token_before;
    int64_t digits = 5;
    EXPECT_EQ(LoadBlocksPortable::ShortTokenPrefix(c.bytes.data(), c.bytes.size() / kBlockBytes,
                                                   token, digits),
              c.prefix)
        << c.name;
    EXPECT_EQ(digits, c.digits) << c.name;
    EXPECT_EQ(token, c.token_after) << c.name;
  }
}

TEST(LoadBlockTwins, TheWidestTwinIsChosenThatTheProcessorRuns) {
  const std::string chosen = WithFastestLoadBlocks([](auto twin) -> std::string {
#if defined(TARVIK_CAN_BUILD_AVX2)
    if (std::is_same_v<decltype(twin), LoadBlocksAvx512>) return "AVX-512";
    if (std::is_same_v<decltype(twin), LoadBlocksAvx2>) return "AVX2";
#endif
    (void)twin;
    return "narrower";
  });
  EXPECT_EQ(chosen, ProcessorHasAvx512Bw() ? "AVX-512" : ProcessorHasAvx2() ? "AVX2" : "narrower");
}

// --- The plain format ------------------------------------------------------

template <typename Check>
int ForEachVectorPlainTwin(Check check) {
  int twins = 0;
#if defined(__SSE2__)
  check(PlainBlocksSse2{}, "SSE2");
  ++twins;
#endif
#if defined(TARVIK_CAN_BUILD_AVX2)
  if (ProcessorHasAvx2()) {
    check(PlainBlocksAvx2{}, "AVX2");
    ++twins;
  }
#endif
  (void)check;
  return twins;
}

// Start masks to compact besides the real starts of each block.
constexpr uint64_t kStartMasks[] = {0, ~uint64_t{0}, 0x5555555555555555, uint64_t{1} << 63,
                                    0x00FF00000000FF01};

// What the twin gives differently from the portable twin for the `blocks`
// blocks at data, classified in one call, or "".
template <typename Twin>
std::string PlainDifferences(const char* data, size_t blocks) {
  std::vector<PlainMasks> expected(blocks), masks(blocks);
  std::vector<uint8_t> expected_values(blocks * kBlockBytes), values(blocks * kBlockBytes);
  PlainBlocksPortable::Classify(data, blocks, expected.data(), expected_values.data());
  Twin::Classify(data, blocks, masks.data(), values.data());
  std::string differences;
  for (size_t b = 0; b < blocks; ++b) {
    const std::string where = " (block " + std::to_string(b) + ")";
    const PlainMasks& want = expected[b];
    const PlainMasks& got = masks[b];
    const uint64_t starts = want.digit & ~(want.digit << 1);
    if (got.digit != want.digit) differences += " digit" + where;
    if (got.letter != want.letter) differences += " letter" + where;
    if (got.line_end != want.line_end) differences += " line_end" + where;
    if (got.cr != want.cr) differences += " cr" + where;
    if ((got.past_pockets & starts) != (want.past_pockets & starts)) {
      differences += " past_pockets" + where;
    }
    const uint8_t* want_values = expected_values.data() + b * kBlockBytes;
    const uint8_t* got_values = values.data() + b * kBlockBytes;
    for (int k = 0; k < kBlockBytes; ++k) {
      if (got_values[k] != want_values[k]) differences += " value " + std::to_string(k) + where;
    }
    std::vector<uint64_t> start_masks(std::begin(kStartMasks), std::end(kStartMasks));
    start_masks.push_back(starts);
    for (uint64_t mask : start_masks) {
      int32_t want_compact[kBlockBytes + 8], got_compact[kBlockBytes + 8];
      const int n = PlainBlocksPortable::CompactRunValues(want_values, mask, want_compact);
      if (Twin::CompactRunValues(want_values, mask, got_compact) != n ||
          std::memcmp(got_compact, want_compact, n * sizeof(int32_t)) != 0) {
        differences += " CompactRunValues(" + std::to_string(mask) + ")" + where;
      }
    }
  }
  return differences;
}

std::vector<Block> TrickyPlainBlocks() {
  std::vector<Block> blocks;
  using namespace std::string_view_literals;
  for (std::string_view pattern :
       {"0123456789"sv, "9"sv, "36,"sv, "37,"sv, "99\n"sv, "a1"sv, "1a"sv, "Z9"sv, "/:@[`{"sv,
        "\r\n12"sv,
        "\x80\xff"
        "12"sv,
        "\xba\xc1\xda\xfa"sv, ", "sv, "\t;-"sv, "\r"sv, "\n\r"sv, "000"sv, "\0"sv}) {
    blocks.push_back(Repeated(pattern));
  }
  // Runs, letters and line ends across each edge: a run's value takes the
  // next byte, which may lie in the next part or past the block.
  for (int at : kEdges) {
    for (std::string_view text : {"36"sv, "9"sv, "a"sv, "\r\n"sv, "99"sv}) {
      blocks.push_back(With(',', at, text));
    }
    blocks.push_back(With('5', at, ","));
  }
  return blocks;
}

TEST(PlainBlockTwins, VectorTwinsAgreeWithThePortableTwin) {
  const std::vector<Block> tricky = TrickyPlainBlocks();
  // All the tricky blocks in one call, as the reader classifies a group.
  std::vector<char> all;
  for (const Block& block : tricky) all.insert(all.end(), block.begin(), block.end());
  std::mt19937 random(4);
  // Digits most of the time, so that runs of every length occur, and the
  // bytes just outside each range the masks test.
  static const char kBytes[] =
      "0123456789012345678901234567890123456789, ;\t-\r\n/:@[`{aAzZ\x0b\x0e\x80\xff";
  const int twins = ForEachVectorPlainTwin([&](auto twin, const char* name) {
    using Twin = decltype(twin);
    for (const Block& block : tricky) {
      // A digit right after the block must count for nothing.
      char data[2 * kBlockBytes];
      std::memcpy(data, block.data(), kBlockBytes);
      std::memset(data + kBlockBytes, '9', kBlockBytes);
      ASSERT_EQ(PlainDifferences<Twin>(data, 1), "") << name << ", block " << Describe(block);
    }
    ASSERT_EQ(PlainDifferences<Twin>(all.data(), tricky.size()), "") << name << ", all in one";
    std::vector<char> text(size_t{3} * kBlockBytes);
    for (int round = 0; round < 2000; ++round) {
      for (char& c : text) c = kBytes[random() % (sizeof kBytes - 1)];
      ASSERT_EQ(PlainDifferences<Twin>(text.data(), 3), "")
          << name << ", text " << std::string(text.begin(), text.end());
    }
  });
  if (twins == 0) GTEST_SKIP() << "this build has no vector twin of the plain masks";
}

TEST(PlainBlockTwins, PortableTwinGivesTheWorkedExamples) {
  PlainMasks masks;
  uint8_t values[kBlockBytes];
  const Block example = With(' ', 0, "20, 3a\n7");
  PlainBlocksPortable::Classify(example.data(), 1, &masks, values);
  EXPECT_EQ(masks.digit, 0b10010011u);
  EXPECT_EQ(masks.letter, 0b00100000u);
  EXPECT_EQ(masks.line_end, 0b01000000u);
  EXPECT_EQ(masks.cr, 0u);

  const Block runs = With(' ', 0, "20, 36, 5, 37, 99");
  PlainBlocksPortable::Classify(runs.data(), 1, &masks, values);
  EXPECT_EQ(values[0], 20);
  EXPECT_EQ(values[4], 36);
  EXPECT_EQ(values[8], 5);
  EXPECT_EQ(values[11], 37);
  EXPECT_EQ(values[15], 99);
  const uint64_t starts = masks.digit & ~(masks.digit << 1);
  EXPECT_EQ(starts, (1u << 0) | (1u << 4) | (1u << 8) | (1u << 11) | (1u << 15));
  EXPECT_EQ(masks.past_pockets & starts, (1u << 11) | (1u << 15));
  int32_t compact[kBlockBytes + 8];
  ASSERT_EQ(PlainBlocksPortable::CompactRunValues(values, 0b00100101, compact), 3);
  EXPECT_EQ(compact[0], values[0]);
  EXPECT_EQ(compact[1], values[2]);
  EXPECT_EQ(compact[2], values[5]);

  // The byte after the block counts as no digit.
  const Block nines = Repeated("9");
  PlainBlocksPortable::Classify(nines.data(), 1, &masks, values);
  EXPECT_EQ(values[62], 99);
  EXPECT_EQ(values[63], 9);
  EXPECT_EQ(masks.past_pockets >> 62, 0b01u);
}

TEST(PlainBlockTwins, TheAvx2TwinIsChosenWhereTheProcessorRunsIt) {
  const bool chose_avx2 = WithFastestPlainBlocks([](auto twin) {
#if defined(TARVIK_CAN_BUILD_AVX2)
    return std::is_same_v<decltype(twin), PlainBlocksAvx2>;
#else
    (void)twin;
    return false;
#endif
  });
  EXPECT_EQ(chose_avx2, ProcessorHasAvx2());
#if !defined(TARVIK_CAN_BUILD_AVX2)
  EXPECT_FALSE(ProcessorHasAvx2()) << "the portable answer where AVX2 code cannot be built";
#endif
}

}  // namespace
}  // namespace tarvik

// Error codes and the messages the user sees for them.
#include "core/in_out_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tarvik {
namespace {

// Only codes 2 to 5 have words of their own; any other code, 0 and 32 among them, reads "I/O
// error" followed by the number.
TEST(InOutError, MessagesByCode) {
  const std::pair<int, const char*> cases[] = {
      {2, "File not found"},     {3, "Invalid filename"}, {4, "Too many open files"},
      {5, "File access denied"}, {32, "I/O error 32"},    {1005, "I/O error 1005"},
      {0, "I/O error 0"},
  };
  for (const auto& [code, message] : cases) {
    const EInOutError error(code);
    EXPECT_EQ(error.ErrorCode(), code);
    EXPECT_STREQ(error.what(), message);
  }
}

// Missing entries, bad names or paths, too many open files, and refused access fall on codes 2, 3,
// 4 and 5. Any other errno, such as EIO or ENOSPC here, becomes 1000 plus its value.
TEST(InOutError, SystemErrorsMapOntoTheFourMeanings) {
  const std::pair<int, int> cases[] = {
      {ENOENT, 2}, {ENAMETOOLONG, 3}, {ENOTDIR, 3},      {ELOOP, 3},
      {EMFILE, 4}, {ENFILE, 4},       {EACCES, 5},       {EPERM, 5},
      {EISDIR, 5}, {ENXIO, 5},        {EIO, 1000 + EIO}, {ENOSPC, 1000 + ENOSPC},
  };
  for (const auto& [errno_value, code] : cases) {
    EXPECT_EQ(InOutCodeFromErrno(errno_value), code) << "errno " << errno_value;
  }
}

}  // namespace
}  // namespace tarvik

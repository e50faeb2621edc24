// RunUnprivileged: runs a check in a child process that permission bits
// bind. A process of root ignores them, so as root the child first becomes
// the user "nobody" (uid and gid 65534, no supplementary groups); any other
// user runs it as they are. POSIX systems only.
//
// What the check returns comes back to the caller as text (a message, a
// verdict); gtest's assertions do not work in the child. Files the child is
// to reach must be reachable by "nobody": TempDir folders are private to
// their owner until opened up (MakeReachableByAll).
#ifndef TARVIK_TESTS_SUPPORT_UNPRIVILEGED_H_
#define TARVIK_TESTS_SUPPORT_UNPRIVILEGED_H_

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tarvik::testing {

// The check's text, or nothing when the child could not shed root's
// privileges (a container without the right to change user, say).
std::optional<std::string> RunUnprivileged(const std::function<std::string()>& check);

// Lets every user search, read and write the folder (mode 0777).
void MakeReachableByAll(const std::filesystem::path& folder);

}  // namespace tarvik::testing

#endif  // TARVIK_TESTS_SUPPORT_UNPRIVILEGED_H_

/*
 * Forks a child that runs the check and sends its text back over a pipe, while the parent reads
 * that text and reaps the child. When running as root, the child first drops to kNobody, and exits
 * with kCannotShedRoot if it cannot. The parent reads the pipe to end of file before waitpid, so a
 * child writing more than the pipe holds is never left blocked. The child's exit status then
 * chooses among the text, nothing, or a failure message. MakeReachableByAll replaces the folder's
 * whole mode.
 */
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace tarvik::testing {

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kCannotShedRoot = 77;

}  // namespace

std::optional<std::string> RunUnprivileged(const std::function<std::string()>& check) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "cannot make a pipe";
  const pid_t child = ::fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    ::close(pipe_ends[0]);
    // Groups are cleared before setgid and setuid, since once the uid is no longer root the
    // process may not change them. The last geteuid test refuses a child that is still root.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
                             ::setuid(kNobody) != 0 || ::geteuid() == 0)) {
      ::_exit(kCannotShedRoot);
    }
    const std::string text = check();
    for (size_t written = 0; written < text.size();) {
      const ssize_t n = ::write(pipe_ends[1], text.data() + written, text.size() - written);
      if (n <= 0) ::_exit(1);
      written += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotShedRoot) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the check's process failed";
  return text;
}

void MakeReachableByAll(const std::filesystem::path& folder) {
  std::filesystem::permissions(folder, std::filesystem::perms::all,
                               std::filesystem::perm_options::replace);
}

}  // namespace tarvik::testing

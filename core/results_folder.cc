/*
 * Lists a folder's results-file names by the chooser's rules, and joins a folder path with a name.
 * ListResultsFolder opens the folder once as a descriptor, reads its entries through a DIR stream
 * on that descriptor and stats each one relative to it. It then sorts by the folded key first and
 * the raw name second.
 */
#include "core/results_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "core/in_out_error.h"

namespace tarvik {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsResultsFileName(std::string_view name) {
  // The bound i + 4 <= size keeps names shorter than four bytes from being indexed past their end.
  for (size_t i = 0; i + 4 <= name.size(); ++i) {
    if (name[i] == '.' && AsciiLower(name[i + 1]) == 't' && AsciiLower(name[i + 2]) == 'x' &&
        AsciiLower(name[i + 3]) == 't') {
      return true;
    }
  }
  return false;
}

std::vector<std::string> ListResultsFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw EInOutError(InOutCodeFromErrno(errno));
  // Once fdopendir succeeds, closedir closes fd too. Only the failure path below closes fd by
  // hand.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), &::closedir);
  if (!dir) {
    const int error = errno;
    ::close(fd);
    throw EInOutError(InOutCodeFromErrno(error));
  }
  // Each name with its key for sorting: the name in lower case, then the
  // name itself, so names that differ only in case still come in one order.
  std::vector<std::pair<std::string, std::string>> keyed;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.' || !IsResultsFileName(name)) continue;
    struct stat info;
    // Flags 0 follow symbolic links, so a link to a plain file is kept. Dangling links and entries
    // that fail to stat are skipped without error.
    if (::fstatat(fd, name.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
    std::string key = name;
    for (char& c : key) c = AsciiLower(c);
    keyed.emplace_back(std::move(key), name);
  }
  // Pairs compare by key first, then by name. "B.txt" and "b.txt" share the key "b.txt", and 'B'
  // sorts before 'b'.
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> names;
  for (auto& [key, name] : keyed) names.push_back(std::move(name));
  return names;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder == "." || folder == "./") return name;
  // An empty folder yields the bare name.
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace tarvik

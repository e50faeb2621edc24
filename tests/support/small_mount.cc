/*
 * Mounts a sized tmpfs on a folder through mount(2), as root on Linux only; otherwise Mount
 * returns the reason as a string, and the destructor detaches the mount.
 */
#include "tests/support/small_mount.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#if defined(__linux__)
#include <sys/mount.h>
#endif

namespace tarvik::testing {

std::variant<std::unique_ptr<SmallMount>, std::string> SmallMount::Mount(
    const std::filesystem::path& folder, size_t bytes) {
#if defined(__linux__)
  // Checked first, so a non-root run gets this message rather than the system's refusal.
  if (::geteuid() != 0) return std::string("mounting a small tmpfs needs root");
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  if (::mount("tarvik-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    return std::string("the system refused a tmpfs mount: ") + std::strerror(errno);
  }
  return std::unique_ptr<SmallMount>(new SmallMount(folder));
#else
  (void)folder;
  (void)bytes;
  return std::string("tmpfs mounts are Linux's");
#endif
}

// MNT_DETACH lets the unmount go through while files there are still open; its result is ignored.
SmallMount::~SmallMount() {
#if defined(__linux__)
  ::umount2(folder_.c_str(), MNT_DETACH);
#endif
}

bool SmallMount::MakeReadOnly() {
#if defined(__linux__)
  // MS_REMOUNT keeps the files already written and only turns on read-only.
  return ::mount("tarvik-test", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
  return false;
#endif
}

}  // namespace tarvik::testing

// SmallMount: a tmpfs of a few pages mounted on an empty folder for one test,
// to see how writes fare on a full disk or a read-only file system; taken
// down again when the object goes away. POSIX systems with tmpfs (Linux)
// only, and only for root: elsewhere Mount says why it cannot.
#ifndef TARVIK_TESTS_SUPPORT_SMALL_MOUNT_H_
#define TARVIK_TESTS_SUPPORT_SMALL_MOUNT_H_

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

namespace tarvik::testing {

class SmallMount {
 public:
  // A tmpfs of `bytes` (rounded up to whole pages) on `folder`, or the
  // reason there is none.
  static std::variant<std::unique_ptr<SmallMount>, std::string> Mount(
      const std::filesystem::path& folder, size_t bytes);
  ~SmallMount();
  SmallMount(const SmallMount&) = delete;
  SmallMount& operator=(const SmallMount&) = delete;

  // Mounts it again read-only; false when the system refuses.
  bool MakeReadOnly();

 private:
  explicit SmallMount(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::filesystem::path folder_;
};

}  // namespace tarvik::testing

#endif  // TARVIK_TESTS_SUPPORT_SMALL_MOUNT_H_

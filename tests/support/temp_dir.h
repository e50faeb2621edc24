// TempDir: a fresh folder for one test, removed with everything in it when
// the object goes away.
#ifndef TARVIK_TESTS_SUPPORT_TEMP_DIR_H_
#define TARVIK_TESTS_SUPPORT_TEMP_DIR_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvik::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes bytes to a file of that name in the folder; returns its full path.
  std::string WriteFile(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tarvik::testing

#endif  // TARVIK_TESTS_SUPPORT_TEMP_DIR_H_

/*
 * TempDir makes a folder with a random name under the system's temporary directory, open to its
 * owner only, and removes it with all it holds on destruction; WriteFile puts bytes into a file
 * there.
 */
#include "tests/support/temp_dir.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace tarvik::testing {

TempDir::TempDir() {
  // create_directory fails on a name that exists, so a folder made here is
  // this object's alone, on every system.
  std::random_device seed;
  // Two random_device words make one 64-bit seed.
  std::mt19937_64 random((static_cast<uint64_t>(seed()) << 32) ^ seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // Up to 100 names are tried before giving up with an exception.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        base / ("tarvik-" + std::to_string(random() % 1000000000));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      // A failure to set these permissions is ignored; the folder is used anyway.
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, error);
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder in " + base.string());
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner rights are added back first, so a folder a test made read-only can still be emptied.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::WriteFile(const std::string& name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream is checked after the write, so a full or read-only disk throws here.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

}  // namespace tarvik::testing

#include "core/results_reader.h"

#include <memory>

#include "core/read_only_file.h"
#include "core/results_scanner.h"

namespace tarvik {

int32_t ReadResultsFile(const std::string& path, ResultArray& table) {
  ReadOnlyFile file(path);
  const auto buffer = std::make_unique_for_overwrite<char[]>(kReadBlockBytes);
  ResultsScanner scanner(table.data(), kMaxResults);
  while (scanner.WantsMore()) {
    const size_t size = file.Read(buffer.get(), kReadBlockBytes);
    if (size == 0) break;
    scanner.Feed(buffer.get(), size);
  }
  scanner.Finish();
  file.Close();
  return scanner.count();
}

}  // namespace tarvik

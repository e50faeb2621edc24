// The results files a folder offers, by the chooser's rules, without any
// window: plain files (symbolic links followed) whose names match "*.txt*"
// ignoring case, hidden (dot) files left out, sorted ignoring case, names
// kept as the bytes the folder holds.
#ifndef TARVIK_CORE_RESULTS_FOLDER_H_
#define TARVIK_CORE_RESULTS_FOLDER_H_

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// True when the name matches "*.txt*" ignoring ASCII case.
bool IsResultsFileName(std::string_view name);

// The matching names in folder, in the chooser's order. Raises EInOutError
// when the folder cannot be read.
std::vector<std::string> ListResultsFolder(const std::string& folder);

// folder, a "/" unless it already ends with one, and name; just the name in
// the current folder (".").
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace tarvik

#endif  // TARVIK_CORE_RESULTS_FOLDER_H_

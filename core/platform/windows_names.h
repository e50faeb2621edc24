// What the Windows file layer (file_system_windows.cc) shares with the other
// Windows files of core/platform: the full path of a name in a held folder,
// as a read opens it, and the error of the last failed system call. Windows
// only.
#ifndef TARVIK_CORE_PLATFORM_WINDOWS_NAMES_H_
#define TARVIK_CORE_PLATFORM_WINDOWS_NAMES_H_

#include <string>

namespace tarvik {

class ResultsFolder;

// The full path of `name` (UTF-8) in the folder, in the "\\?\" form when
// long; raises EInOutError as opening it to read would: the folder's own
// failure, kFileNotFound for an empty name, kFileAccessDenied for a device.
std::wstring FullPathInFolder(const ResultsFolder& folder, const std::string& name);

// Raises EInOutError with GetLastError()'s code.
[[noreturn]] void ThrowLastSystemError();

}  // namespace tarvik

#endif  // TARVIK_CORE_PLATFORM_WINDOWS_NAMES_H_

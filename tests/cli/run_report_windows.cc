// RunReport and friends on Windows: the command is started with
// CreateProcessW, its arguments quoted as the C run-time library splits
// them, from beside this test program, where the build puts tarvik-report.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fstream>
#include <sstream>

#include "tests/cli/run_report.h"

namespace tarvik::testing {

namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One argument as the C run-time library reads it back: in double quotes,
// with backslashes doubled only where they come before a quote.
std::wstring Quoted(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

HANDLE CreateOutput(const std::filesystem::path& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return ::CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::filesystem::path BuiltReport() {
  wchar_t self[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::filesystem::path(std::wstring(self, length)).replace_filename(TARVIK_REPORT_NAME);
}

}  // namespace

CommandRun RunReport(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  return RunReport(BuiltReport(), folder, args);
}

CommandRun RunReport(const std::filesystem::path& program, const std::filesystem::path& folder,
                     const std::vector<std::string>& args) {
  std::wstring command = Quoted(program.wstring());
  for (const std::string& arg : args)
    command += L" " + Quoted(std::filesystem::path(arg).wstring());

  const HANDLE out = CreateOutput(folder / ".out"), err = CreateOutput(folder / ".err");
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE in = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  CommandRun run;
  if (::CreateProcessW(program.wstring().c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                       nullptr, folder.wstring().c_str(), &startup, &process)) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (::GetExitCodeProcess(process.hProcess, &code)) run.status = static_cast<int>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  ::CloseHandle(in);
  ::CloseHandle(out);
  ::CloseHandle(err);
  run.out = Slurp(folder / ".out");
  run.err = Slurp(folder / ".err");
  return run;
}

std::filesystem::path CopyOfReport(const std::filesystem::path& folder) {
  const std::filesystem::path copy = folder / TARVIK_REPORT_NAME;
  std::filesystem::copy_file(BuiltReport(), copy,
                             std::filesystem::copy_options::overwrite_existing);
  return copy;
}

// A reserved device name, even with an extension, names the device.
std::string MakeSpecialEntry(const std::filesystem::path&) { return "con.txt"; }

void HideFile(const std::filesystem::path& file) {
  ::SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_HIDDEN);
}

}  // namespace tarvik::testing

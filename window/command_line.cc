#include "window/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <string_view>

#if !defined(Q_OS_WIN)
#include <unistd.h>
#endif

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
#if defined(Q_OS_WIN)
  // argv is in the ANSI code page there; Qt has the wide command line.
  (void)argc;
  (void)argv;
  for (const QString& argument : QCoreApplication::arguments()) {
    arguments.push_back(argument.toStdString());
  }
#else
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i]);
#endif
  return arguments;
}

std::optional<CommandLineFile> FileToOpen(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) return std::nullopt;
  CommandLineFile file;
  file.path = arguments[1];
#if defined(Q_OS_WIN)
  const auto is_separator = [](char c) { return c == '/' || c == '\\'; };
#else
  const auto is_separator = [](char c) { return c == '/'; };
#endif
  // "folder/" names the folder itself, as "folder" does.
  std::string_view trimmed = file.path;
  while (trimmed.size() > 1 && is_separator(trimmed.back())) trimmed.remove_suffix(1);
  size_t cut = trimmed.size();
  while (cut > 0 && !is_separator(trimmed[cut - 1])) --cut;
  // The folder keeps its separator, so "/" stays the root; the root itself
  // is its own "." in it.
  file.folder = cut == 0 ? std::string(1, '.') : std::string(trimmed.substr(0, cut));
  file.name = cut == trimmed.size() ? std::string(1, '.') : std::string(trimmed.substr(cut));
  return file;
}

void EnterFolderOf(CommandLineFile& file) {
#if defined(Q_OS_WIN)
  file.folder_entered = QDir::setCurrent(QString::fromStdString(file.folder));
#else
  file.folder_entered = ::chdir(file.folder.c_str()) == 0;
#endif
}

/*
 * Gives a session's file as a path people can read: a file opened by path as shown, a file held in
 * a folder joined to that folder's present path, or nothing if that path cannot be had.
 */
#include "window/window_session.h"

#include <QDir>

#include "core/platform/results_folder.h"
#include "window/file_layer_path.h"

std::optional<QString> WindowSession::PathNow() const {
  const tarvik::ResultsFolder* folder = file.Folder();
  if (folder == nullptr) return file.Shown();
  const std::optional<std::string> bytes = folder->PathNow();
  if (!bytes) return std::nullopt;
  const std::optional<QString> path = ShownPathExactly(*bytes);
  if (!path) return std::nullopt;
  return QDir(*path).filePath(file.Shown());
}

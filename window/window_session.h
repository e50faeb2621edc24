// WindowSession: the session the main window plays, as the main window, the
// report's host (window/report_host.h) and the spin pad (window/spin_pad.h)
// all see it: where its results came from, the file they are read again from
// (ResultsSource: a name in the chooser's held folder, or a path), and what
// the window's rules made of them. The main window holds the one current
// session; the others are told it or ask for it, and never hold the file in
// any other form.
//
// A session naming a file in a held folder keeps a reference to the folder,
// which must outlive it (the chooser's folder outlives the main window).
#ifndef TARVIK_WINDOW_WINDOW_SESSION_H_
#define TARVIK_WINDOW_WINDOW_SESSION_H_

#include <QString>
#include <optional>

#include "window/results_source.h"

struct WindowSession {
  enum class Origin {
    kChooser,      // a name the chooser lists, opened through its folder
    kCommandLine,  // `tarvik FILE`: in the chooser's folder once entered, else by its path
    kDropped,      // a file dropped on the window, by its path
    kRecording,    // the spin pad's recording: a new file in the chooser's folder, or one
                   // saved under another name
  };

  Origin origin;
  ResultsSource file;
  // What the check of the window's reading found, as the reading notice tells
  // it; empty when nothing was misread, the file was read as a plain list of
  // numbers, or its spins were recorded here.
  QString reading_warning;

  // The file's path for people as it is now: the path it was opened by, or
  // its name in its folder's present path. Nothing when the folder's path
  // cannot be had (longer than the system's limit) or shown as text that
  // names it again (bytes that are not UTF-8 on POSIX systems).
  std::optional<QString> PathNow() const;
};

#endif  // TARVIK_WINDOW_WINDOW_SESSION_H_

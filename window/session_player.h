// SessionPlayer: what a window that enters spins needs from the main window,
// so that it plays them there without knowing the main window's class. The
// spin pad (window/spin_pad.h) plays through it; TForm1 is the one player.
#ifndef TARVIK_WINDOW_SESSION_PLAYER_H_
#define TARVIK_WINDOW_SESSION_PLAYER_H_

#include <functional>
#include <optional>
#include <string>

#include "window/window_session.h"

namespace tarvik {
class Display;
}  // namespace tarvik

class SessionPlayer {
 public:
  // The session the window plays: the last file loaded, or the pad's
  // recording; none before either.
  virtual const std::optional<WindowSession>& session() const = 0;
  // Runs `play` on the model with the main window as its display and shows
  // what it played as a button does: the history, the fields, the session
  // menu and an open report follow, a failure ends in the error box. With
  // `from_first_spin` the history is emptied first, for a replay; `session`,
  // when given, becomes the window's session (the report's title, the
  // ledger).
  virtual void PlayEntered(const std::function<void(tarvik::Display&)>& play, bool from_first_spin,
                           const std::optional<WindowSession>& session = std::nullopt) = 0;
  // A results file just made in the chooser's folder (its name there, as the
  // file system holds it): the chooser lists it at once.
  virtual void ListNewFile(const std::string& name) = 0;

 protected:
  ~SessionPlayer() = default;
};

#endif  // TARVIK_WINDOW_SESSION_PLAYER_H_

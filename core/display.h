// Display: the two operations through which the engine reports while it
// plays. The caller supplies them; the engine knows nothing else about it.
#ifndef TARVIK_CORE_DISPLAY_H_
#define TARVIK_CORE_DISPLAY_H_

#include <string_view>

namespace tarvik {

class Display {
 public:
  virtual ~Display() = default;

  // Puts text at the top of the history. May throw if it cannot take the row;
  // the spin then stops with SpinsPlayed already advanced.
  virtual void InsertHistoryLine(std::string_view text) = 0;

  // Shows the current values of the model.
  virtual void RefreshDisplay() = 0;
};

}  // namespace tarvik

#endif  // TARVIK_CORE_DISPLAY_H_

// PocketGrid: the 37 pockets of the wheel as buttons laid out as on the
// table: 0 across the top, then three rows of twelve (3, 6, ... 36; 2, 5,
// ... 35; 1, 4, ... 34), each pocket in its colour (red, black, or green for
// the zero, as ClassifyResult sorts them for the history), large enough to
// hit without aiming. A click emits PocketChosen. The buttons take no focus,
// so typing goes on where it was. Buttons are named "Pocket0" to "Pocket36".
#ifndef TARVIK_WINDOW_POCKET_GRID_H_
#define TARVIK_WINDOW_POCKET_GRID_H_

#include <QWidget>

class PocketGrid : public QWidget {
  Q_OBJECT

 public:
  // Each pocket's button, in pixels.
  static constexpr int kPocketWidth = 38;
  static constexpr int kPocketHeight = 38;

  explicit PocketGrid(QWidget* parent = nullptr);

 signals:
  void PocketChosen(int pocket);
};

#endif  // TARVIK_WINDOW_POCKET_GRID_H_

// The labels the report's boxes are made of: a row's heading in bold, a
// caption or note, and a figure's place, named for the tests and wide
// enough for most figures. Each is made with its parent, which owns it.
#ifndef TARVIK_REPORT_WINDOW_COMMON_FIGURE_LABELS_H_
#define TARVIK_REPORT_WINDOW_COMMON_FIGURE_LABELS_H_

#include <QString>

class QLabel;
class QWidget;

// A row's heading, in bold.
QLabel* Heading(const QString& text, QWidget* parent);

// A column's heading, a figure's caption or a note.
QLabel* Caption(const QString& text, QWidget* parent);

// Where a figure is shown, selectable, right-aligned, named for the tests.
// Room for most figures, so columns do not jump as numbers grow, and never
// less than its own text, so a longer figure widens its column rather than
// being cut.
QLabel* FigureLabel(const QString& name, QWidget* parent);

#endif  // TARVIK_REPORT_WINDOW_COMMON_FIGURE_LABELS_H_

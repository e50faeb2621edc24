// The spin pad's short help, shown by F1 as the report shows its own: what
// the pad does, its keys, and where the manual is. AddSpinPadHelp() gives
// the pad its help action, offered with its shortcut by the pad's context
// menu; the action belongs to the pad.
#ifndef TARVIK_WINDOW_SPIN_PAD_HELP_H_
#define TARVIK_WINDOW_SPIN_PAD_HELP_H_

#include <QString>

class QAction;
class QWidget;

// The help's text, in the interface's language.
QString SpinPadHelpText();

// Adds the help action (F1) to `pad` and returns it; it shows the help in a
// box over the pad.
QAction* AddSpinPadHelp(QWidget* pad);

#endif  // TARVIK_WINDOW_SPIN_PAD_HELP_H_

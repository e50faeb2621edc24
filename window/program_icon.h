// The program's icon: one 32 x 32 image in 16 colours, a roulette wheel.
#ifndef TARVIK_WINDOW_PROGRAM_ICON_H_
#define TARVIK_WINDOW_PROGRAM_ICON_H_

#include <QPixmap>

QPixmap ProgramIcon();

#endif  // TARVIK_WINDOW_PROGRAM_ICON_H_

/*
 * Builds the program's icon from the XPM image compiled in.
 */
#include "window/program_icon.h"

#include "window/tarvik_icon.xpm"

QPixmap ProgramIcon() { return QPixmap(tarvik_icon_xpm); }

#include "ui/program_icon.h"

#include "ui/tarvik_icon.xpm"

QPixmap ProgramIcon() { return QPixmap(tarvik_icon_xpm); }

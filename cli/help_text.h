// The text of tarvik-report --help laid out for a terminal of 80 columns:
// CLI11 writes each option's description on one line, however long.
#ifndef TARVIK_CLI_HELP_TEXT_H_
#define TARVIK_CLI_HELP_TEXT_H_

#include <cstddef>
#include <string>

namespace tarvik {

// The column CLI11 starts an option's description at.
inline constexpr size_t kHelpDescriptionColumn = 30;

// Breaks every line longer than width at a blank (or after a comma, in a
// list of choices) into lines of at most width columns. The rest of an
// option's line ("  --name ...") goes on at the description column; that of
// a line of prose at its start. A word longer than the room is left whole.
std::string WrappedHelp(const std::string& help, size_t width = 80);

}  // namespace tarvik

#endif  // TARVIK_CLI_HELP_TEXT_H_

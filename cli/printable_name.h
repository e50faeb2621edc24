// PrintableName: a file name as tarvik-report shows it in its text and its
// messages, so that no name can move, colour or clear the terminal, or split
// a line of a table in two.
//
// A name without control bytes is shown as it is, byte for byte (names in any
// encoding included). In a name with any, each control byte becomes an
// escape: \n, \r, \t, or \xHH for the rest of C0 and DEL, and the C1 controls
// written in UTF-8 (U+0080 to U+009F, which some terminals obey) become
// \xc2\xHH; a backslash then becomes \\, so that the escaped form stands
// for one name only.
#ifndef TARVIK_CLI_PRINTABLE_NAME_H_
#define TARVIK_CLI_PRINTABLE_NAME_H_

#include <string>
#include <string_view>

namespace tarvik {

std::string PrintableName(std::string_view name);

// The same escapes over a whole message (of CLI11, say), whose own line
// breaks are kept.
std::string PrintableMessage(std::string_view message);

}  // namespace tarvik

#endif  // TARVIK_CLI_PRINTABLE_NAME_H_

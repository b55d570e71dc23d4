// tabulor-calc: the worksheet engine as a filter for terminals and editors.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "worksheet/WorksheetHost.h"

namespace calc {

// Runs the tool on its arguments (without the program name). Reads the
// worksheet from the file named last, else from input; writes the result to
// output and messages to errors. now is the clock unless --clock fixes it.
// Returns the exit status: 0 for every worksheet, 2 for a bad option or an
// unreadable file.
int RunCalcTool(const std::vector<std::string>& arguments, std::istream& input,
                std::ostream& output, std::ostream& errors, const worksheet::LocalDateTime& now);

// The usage text of --help.
std::string HelpText();

}  // namespace calc

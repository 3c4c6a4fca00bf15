// The level tool's manual page, made from its template and the help of its subcommands.
#pragma once

#include <string>
#include <vector>

#include "command.h"

namespace levels {

// The template with its lines "@SYNOPSIS@", "@COMMANDS@" and "@EXIT STATUS@" replaced by the
// forms of the subcommands, their help texts and the exit statuses, in the man macros.
std::string manual_page(const std::string& page, const std::vector<Subcommand>& commands);

// Text in the man macros as it reads: a backslash and a hyphen escaped, and a line that would
// start with a control character made plain.
std::string roff_text(const std::string& text);

}  // namespace levels

// The options of the level tool's subcommands: their names, the values they take and how each is
// read into the settings.
#pragma once

#include <string>

#include "command.h"

namespace levels {

// An option: its name, the value it takes as the usage shows it (none for a switch), what that
// value must be, and how it is read into the settings (false when it is not that; a switch is
// read from an empty text).
struct Option {
    const char* name;
    const char* value;
    const char* needs;
    bool (*read)(const std::string& text, Settings& settings);
};

// The option of that name; every name a subcommand's row lists has one.
const Option* option_named(const std::string& name);

}  // namespace levels

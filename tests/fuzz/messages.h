// Reading the fuzz targets' messages back: their lines, and the place "NAME:LINE:COL: " they
// start with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The text's lines, split at every line feed; they point into the text.
std::vector<std::string_view> lines_of(std::string_view text);

// The line and column a message gives after "NAME:", and where the rest of it starts.
struct Place {
    unsigned line = 0;
    unsigned column = 0;
    std::size_t rest = 0;
};

// False when the message does not start with "NAME:LINE:COL: ", both numbers in decimal.
bool place_of(std::string_view message, std::string_view name, Place& place);

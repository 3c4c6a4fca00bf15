// Reading the fuzz targets' messages back: their lines, and the place "NAME:LINE:COL: " they
// start with.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The text's lines, split at every line feed.
std::vector<std::string> lines_of(const std::string& text);

// The line and column a message gives after "NAME:", and where the rest of it starts.
struct Place {
    unsigned line = 0;
    unsigned column = 0;
    std::size_t rest = 0;
};

// False when the message does not start with "NAME:LINE:COL: ", both numbers in decimal.
bool place_of(const std::string& message, const std::string& name, Place& place);

// Splits the fuzz targets' messages into lines and reads the place each starts with.
#include "messages.h"

#include <cstdio>
#include <sstream>

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool place_of(const std::string& message, const std::string& name, Place& place) {
    int consumed = 0;
    if (message.compare(0, name.size(), name) != 0 || message.size() <= name.size() ||
        message[name.size()] != ':' ||
        std::sscanf(message.c_str() + name.size() + 1, "%u:%u: %n", &place.line, &place.column,
                    &consumed) != 2 ||
        consumed == 0) {
        return false;
    }
    place.rest = name.size() + 1 + static_cast<std::size_t>(consumed);
    return true;
}

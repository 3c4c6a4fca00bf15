// Splits the fuzz targets' messages into lines and reads the place each starts with.
#include "messages.h"

#include <charconv>
#include <sstream>
#include <system_error>

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

namespace {

// Reads the number at `at` and the text after it, moving `at` past both; false without them.
bool number_then(const std::string& message, std::size_t& at, unsigned& value,
                 const std::string& after) {
    const char* const end = message.data() + message.size();
    const auto [last, error] = std::from_chars(message.data() + at, end, value);
    const auto next = static_cast<std::size_t>(last - message.data());
    if (error != std::errc() || last == message.data() + at ||
        message.compare(next, after.size(), after) != 0) {
        return false;
    }
    at = next + after.size();
    return true;
}

}  // namespace

bool place_of(const std::string& message, const std::string& name, Place& place) {
    if (message.compare(0, name.size(), name) != 0 || message.size() <= name.size() ||
        message[name.size()] != ':') {
        return false;
    }
    std::size_t at = name.size() + 1;
    if (!number_then(message, at, place.line, ":") ||
        !number_then(message, at, place.column, ": ")) {
        return false;
    }
    place.rest = at;
    return true;
}

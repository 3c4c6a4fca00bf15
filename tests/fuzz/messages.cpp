// Splits the fuzz targets' messages into lines and reads the place each starts with.
#include "messages.h"

#include <algorithm>
#include <charconv>
#include <system_error>

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

namespace {

// Reads the number at `at` and the text after it, moving `at` past both; false without them.
bool number_then(std::string_view message, std::size_t& at, unsigned& value,
                 std::string_view after) {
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

bool place_of(std::string_view message, std::string_view name, Place& place) {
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

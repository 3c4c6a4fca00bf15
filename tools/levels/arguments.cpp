// Reads the numbers of the command line and writes seconds back.
#include "arguments.h"

#include <cstdlib>
#include <sstream>

namespace levels {

bool parse_count(const std::string& text, long& value) {
    // Nine digits at most keep the value below 10^9, so atol cannot overflow a long; all-zero text
    // such as "000" passes the digit test but reads as 0 and is refused below.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::atol(text.c_str());
    return value > 0;
}

bool parse_seconds(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // Empty text leaves end at the terminator, so it needs its own test; trailing text such as
    // "2s" stops end at 's' and is refused.
    return !text.empty() && *end == '\0' && value > 0;
}

bool parse_seed(const std::string& text, std::uint64_t& value) {
    // Nineteen digits stay below 10^19, under the 64-bit limit of about 1.8 x 10^19, so stoull
    // never overflows here.
    if (text.empty() || text.size() > 19 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoull(text);
    return true;
}

std::string seconds_text(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

}  // namespace levels

// The numbers of the command line, read as the level tool takes them.
#pragma once

#include <cstdint>
#include <string>

namespace levels {

// A whole number above 0 written in decimal digits only.
bool parse_count(const std::string& text, long& value);

// A number above 0, as strtod reads it.
bool parse_seconds(const std::string& text, double& value);

// A whole number from 0 written in decimal digits only, within 64 bits.
bool parse_seed(const std::string& text, std::uint64_t& value);

// Seconds as the help and the messages write them.
std::string seconds_text(double seconds);

}  // namespace levels

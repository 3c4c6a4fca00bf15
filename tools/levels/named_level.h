// The level that FILE [LEVEL] names on the command line: the one level of a source, or a level
// of a collection or of the game's level file by its number.
#pragma once

#include <string>
#include <vector>

#include "source.h"

namespace levels {

// The level the operands name, or (in its faults) why there is none to take.
SourceLevel named_level(const std::vector<std::string>& operands);

}  // namespace levels

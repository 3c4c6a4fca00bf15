// The figures of a solution that tell how much deciding it takes: its box lines (runs of pushes
// of one box in one direction, each one decision) and its box changes (pushes that move another
// box than the push before), the pushes along tunnels, and the line that solve and generate print.
#pragma once

#include <string>
#include <vector>

#include "board.h"
#include "replay.h"

namespace levels {

// True when a push carries on the line of the push before: the same box, the same way.
bool continues_line(const Push& before, const Push& next);

int box_lines(const std::vector<Push>& pushes);

int box_changes(const std::vector<Push>& pushes);

// The pushes that move a box onto a cell with a wall on either side across its way: pushes along
// a tunnel, which take no deciding however long the tunnel is.
int tunnel_pushes(const Board& level, const std::vector<Push>& pushes);

// 'moves: M pushes: P box lines: L box changes: C' for a solution that replays on the level.
std::string figures_line(const Board& level, const std::string& moves);

}  // namespace levels

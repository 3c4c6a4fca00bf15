// Counts the box lines and box changes of a solution's pushes.
#include "figures.h"

#include "replay.h"

namespace levels {

bool continues_line(const Push& before, const Push& next) {
    return next.from == before.to && next.to - next.from == before.to - before.from;
}

int box_lines(const std::vector<Push>& pushes) {
    int lines = 0;
    for (std::size_t i = 0; i < pushes.size(); ++i) {
        lines += i > 0 && continues_line(pushes[i - 1], pushes[i]) ? 0 : 1;
    }
    return lines;
}

int box_changes(const std::vector<Push>& pushes) {
    int changes = 0;
    for (std::size_t i = 1; i < pushes.size(); ++i) {
        changes += pushes[i].from != pushes[i - 1].to ? 1 : 0;
    }
    return changes;
}

std::string figures_line(const Board& level, const std::string& moves) {
    const ReplayResult replayed = replay(level, moves);
    return "moves: " + std::to_string(replayed.moves) +
           " pushes: " + std::to_string(replayed.pushes) +
           " box lines: " + std::to_string(box_lines(replayed.box_pushes)) +
           " box changes: " + std::to_string(box_changes(replayed.box_pushes));
}

}  // namespace levels

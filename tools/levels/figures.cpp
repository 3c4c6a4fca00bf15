// Counts the box lines, box changes and tunnel pushes of a solution's pushes.
#include "figures.h"

namespace levels {

bool continues_line(const Push& before, const Push& next) {
    // The next push must start where the box just landed, which makes it the same box, and must
    // take the same cell step. A push from A to B followed by one from B to C, with C minus B
    // equal to B minus A, continues the line.
    return next.from == before.to && next.to - next.from == before.to - before.from;
}

int box_lines(const std::vector<Push>& pushes) {
    int lines = 0;
    for (std::size_t i = 0; i < pushes.size(); ++i) {
        // The first push always opens a line, so three pushes of which only the second continues
        // the first make 2 lines.
        lines += i > 0 && continues_line(pushes[i - 1], pushes[i]) ? 0 : 1;
    }
    return lines;
}

int box_changes(const std::vector<Push>& pushes) {
    int changes = 0;
    // The count starts at index 1 because the first push changes nothing; an empty or one-push
    // list gives 0.
    for (std::size_t i = 1; i < pushes.size(); ++i) {
        changes += pushes[i].from != pushes[i - 1].to ? 1 : 0;
    }
    return changes;
}

namespace {

// True when the cell is a wall or off the board.
bool blocked(const Board& level, int row, int col) {
    return !pe_tabla(row, col) || level.code[row][col] == COD_ZID;
}

}  // namespace

int tunnel_pushes(const Board& level, const std::vector<Push>& pushes) {
    int tunnel = 0;
    for (const Push& push : pushes) {
        const int row = row_of(push.to);
        const int col = col_of(push.to);
        // A push that keeps its row moves sideways, so the cells above and below its landing cell
        // are checked; otherwise the cells to its left and right are checked.
        const bool along_a_row = row == row_of(push.from);
        const int drow = along_a_row ? 1 : 0;
        const int dcol = along_a_row ? 0 : 1;
        tunnel += blocked(level, row - drow, col - dcol) && blocked(level, row + drow, col + dcol)
                      ? 1
                      : 0;
    }
    return tunnel;
}

std::string figures_line(const Board& level, const std::string& moves) {
    const ReplayResult replayed = replay(level, moves);
    return "moves: " + std::to_string(replayed.moves) +
           " pushes: " + std::to_string(replayed.pushes) +
           " box lines: " + std::to_string(box_lines(replayed.box_pushes)) +
           " box changes: " + std::to_string(box_changes(replayed.box_pushes));
}

}  // namespace levels

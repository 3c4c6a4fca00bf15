// The test levels and the screens the oracle composes for each of the player's actions.
#include "window/composer.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "play/facts.h"

// Exactly one of each arrow's row and column steps is nonzero, so strip lays a level down a column
// for UP and DOWN and along a row for LEFT and RIGHT.
const Arrow UP{XK_Up, -1, 0, Poza::om_sus};
const Arrow DOWN{XK_Down, 1, 0, Poza::om_jos};
const Arrow LEFT{XK_Left, 0, -1, Poza::om_stanga};
const Arrow RIGHT{XK_Right, 0, 1, Poza::om_dreapta};

const std::vector<TestLevel> TEST_LEVELS = {
    {3, 3, &RIGHT}, {4, 20, &DOWN},  {10, 28, &LEFT}, {20, 6, &UP},    {6, 10, &RIGHT},
    {8, 14, &DOWN}, {15, 25, &LEFT}, {22, 16, &UP},   {12, 4, &RIGHT}, {2, 29, &DOWN},
};
// Index 0 is the loaded strip; each later entry is the strip after one more push, so
// solving_pushes yields one push per entry after the first.
const std::vector<std::string> SOLVING_STATES = {"@$ .#", " @$.#", "  @*#"};

// The drawing's top-left corner is the smaller end of the strip, which keeps its indices
// nonnegative for arrows that step backwards. For {20, 6, &UP} with five cells: top = min(20, 20 -
// 4) = 16, height 5, width 1, and cell 0 (the man) lands in drawing row 20 - 16 = 4, the bottom
// one.
Board strip(const TestLevel& level, const std::string& cells, Poza man) {
    std::vector<std::string> drawing;
    const Arrow& arrow = *level.arrow;
    const int length = static_cast<int>(cells.size());
    const int top = std::min(level.row, level.row + arrow.drow * (length - 1));
    const int left = std::min(level.col, level.col + arrow.dcol * (length - 1));
    const int height = arrow.drow != 0 ? length : 1;
    const int width = arrow.dcol != 0 ? length : 1;
    drawing.assign(static_cast<std::size_t>(height),
                   std::string(static_cast<std::size_t>(width), ' '));
    for (int n = 0; n < length; n++) {
        const int row = level.row + arrow.drow * n - top;
        const int col = level.col + arrow.dcol * n - left;
        drawing[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
            cells[static_cast<std::size_t>(n)];
    }
    return board_from(drawing, top, left, man);
}

std::vector<Board> test_levels() {
    std::vector<Board> levels;
    for (const TestLevel& level : TEST_LEVELS) {
        // Every level loads from the first solving state, with the man's loading picture.
        levels.push_back(strip(level, SOLVING_STATES.front(), Poza::omulet));
    }
    return levels;
}

std::string kept_solution(const std::string& levels_dir, int level) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.solution", level);
    std::ifstream in(std::filesystem::path(levels_dir) / name);
    std::string moves;
    // Whitespace is dropped, so the moves may be split over lines in the file.
    for (char c; in.get(c);) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            moves += c;
        }
    }
    // An unopened file reads nothing as well, so a missing file also throws here.
    if (moves.empty()) {
        throw std::runtime_error("no solution for level " + std::to_string(level));
    }
    return moves;
}

std::string missing_picture_case(const FisaPozei& picture) {
    return "missing_" + std::filesystem::path(picture.fisier).stem().string();
}

// Level 1 is {3, 3, &RIGHT}. LEFT puts the man at column 2 and UP puts him at row 2, with the
// strip still starting at column 3. DOWN and RIGHT fall through to the loaded strip with only the
// facing changed: in walk_every_way they come after UP and LEFT, which brings him back to his
// start cell.
Board level_one_after(const Arrow& arrow) {
    const TestLevel& level = TEST_LEVELS.front();
    if (arrow.key == LEFT.key) {
        return board_from({"@ $ .#"}, level.row, level.col - 1, arrow.facing);
    }
    if (arrow.key == UP.key) {
        return board_from({"@", " $ .#"}, level.row - 1, level.col, arrow.facing);
    }
    return strip(level, SOLVING_STATES.front(), arrow.facing);
}

Composer::Composer(const std::string& game_dir, const std::set<Poza>& broken, bool with_font)
    : pictures_(game_dir, broken, with_font), screen_(black_screen()), levels_(test_levels()) {}

std::string Composer::menu() {
    draw_menu(screen_, pictures_);
    return "menu";
}

std::string Composer::instructions() {
    draw_instructions(screen_, pictures_);
    return "instructions";
}

std::string Composer::load_level(int level) {
    level_ = level;
    board_ = levels_.at(static_cast<std::size_t>(level - 1));
    draw_loading(screen_, pictures_, board_);
    return "level " + std::to_string(level_);
}

// draw_changes needs the old board and the new one, so board_ is replaced only after drawing.
std::string Composer::step(const Arrow& arrow, Board after) {
    after.man = arrow.facing;
    draw_changes(screen_, pictures_, board_, after);
    board_ = after;
    facing_ = arrow.facing;
    faced_ = true;
    return "level " + std::to_string(level_) + " after a step";
}

std::string Composer::reset_board() {
    board_ = levels_.at(static_cast<std::size_t>(level_ - 1));
    // With no step taken yet, or no picture for the last facing, the man is drawn with his loading
    // picture.
    board_.man = faced_ && pictures_.find(facing_) != nullptr ? facing_ : Poza::omulet;
    draw_on_background(screen_, pictures_, board_);
    return "level " + std::to_string(level_) + " reset";
}

// After the last level, level_ stays at NUMAR_NIVELURI.
std::string Composer::level_follows() {
    if (level_ < NUMAR_NIVELURI) {
        return load_level(level_ + 1);
    }
    draw_final(screen_, pictures_);
    return "final picture";
}

Frame Composer::next_level_screen() const {
    Frame next = screen_;
    // Because level_ counts from 1, at(level_) is the next level; on the last level it throws.
    draw_loading(next, pictures_, levels_.at(static_cast<std::size_t>(level_)));
    return next;
}

std::vector<Push> Composer::solving_pushes() const {
    // The pushes come from TEST_LEVELS, not levels_, so they match the board only while the test
    // levels are played.
    const TestLevel& level = TEST_LEVELS.at(static_cast<std::size_t>(level_ - 1));
    std::vector<Push> pushes;
    for (std::size_t push = 1; push < SOLVING_STATES.size(); push++) {
        pushes.push_back({level.arrow, strip(level, SOLVING_STATES[push], level.arrow->facing)});
    }
    return pushes;
}

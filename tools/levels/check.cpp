// Checks a level file in the game's format: its tokens, its level count and each level.
#include "check.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "analysis.h"
#include "notation.h"
#include "source.h"
#include "validation.h"

namespace levels {
namespace {

// Adds "boxes B, targets T, size WxH", the size that of the smallest rectangle holding every
// cell that is not floor; built in the one string, as check makes a summary of every level.
void append_summary(std::string& text, const Board& board, const Census& census) {
    const Bounds bounds = drawn_bounds(board);
    text += "boxes ";
    text += std::to_string(census.boxes.count);
    text += ", targets ";
    text += std::to_string(census.targets.count);
    text += ", size ";
    text += std::to_string(std::max(0, bounds.right - bounds.left + 1));
    text += 'x';
    text += std::to_string(std::max(0, bounds.bottom - bounds.top + 1));
}

// The level of a game level file as a level to validate: its number and its board.
SourceLevel game_level(const std::string& path, int number, const Board& board) {
    SourceLevel level;
    level.file = path;
    level.form = Form::kGameFile;
    level.number = number;
    level.board = board;
    return level;
}

// The faults of the file as a whole: a last level cut short, and the number of levels.
void add_file_faults(const std::string& path, const GameFile& file, FaultList& faults) {
    const int count = static_cast<int>(file.levels.size());
    if (file.leftover_cells > 0) {
        add_fault(faults, [&] {
            return make_fault(level_place(game_level(path, count + 1, Board{})),
                              FaultKind::kCutShort, file.leftover_cells);
        });
    }
    if (count < NUMAR_NIVELURI) {
        add_fault(faults, [&] {
            Fault fault = make_fault(Place{}, FaultKind::kTooFewLevels, count);
            fault.place.file = path;
            fault.place.form = Form::kGameFile;
            return fault;
        });
    }
}

// Reports the faults and returns 1, or prints the summaries and returns 0.
int report(const std::string& path, const FaultList& faults, const std::string& summaries,
           std::ostream& out, std::ostream& err) {
    if (print_faults(faults, path, err)) {
        return 1;
    }
    out << summaries;
    return 0;
}

// Adds what check finds wrong with the level to the faults and, while there are none, the level's
// line to the summaries.
void add_checked_level(const SourceLevel& level, FaultList& faults, std::string& summaries) {
    Validation validation = validate(level, Purpose::kCheck);
    add_faults(faults, std::move(validation.faults));
    if (!any(faults)) {
        summaries += place_text(level_place(level));
        append_summary(summaries, level.board, validation.census);
        summaries += '\n';
    }
}

// A collection has no count of levels to keep; each level is checked once it reads cleanly. Its
// messages are moved out of it, and the summaries, printed only when there is no fault, are made
// only until the first.
int check_collection(Collection collection, std::ostream& out, std::ostream& err) {
    FaultList faults;
    add_faults(faults, std::move(collection.faults));
    std::string summaries;  // one line a level, in one string: a level's line is all check keeps
    for_each_level(collection, [&](SourceLevel& level) {
        add_checked_level(level, faults, summaries);
        return true;
    });
    return report(collection.name, faults, summaries, out, err);
}

}  // namespace

int check(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string text;
    Fault fault;
    if (!read_whole_file(path, text, fault)) {
        err << fault_text(fault) << "\n";
        return 1;
    }
    // Read once, then as what it holds.
    if (is_drawing(text)) {
        return check_collection(read_collection(path, std::move(text)), out, err);
    }
    return check_game_file(path, read_game(path, text), out, err);
}

FaultList game_file_faults(const std::string& path, GameFile& file, std::string& summaries) {
    // As for a collection: the messages moved out, the summaries made only until the first fault.
    FaultList faults;
    add_faults(faults, std::move(file.faults));
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        if (!file.readable[i]) {
            continue;
        }
        add_checked_level(game_level(path, static_cast<int>(i) + 1, file.levels[i]), faults,
                          summaries);
    }
    add_file_faults(path, file, faults);
    return faults;
}

int check_game_file(const std::string& path, GameFile file, std::ostream& out, std::ostream& err) {
    std::string summaries;
    const FaultList faults = game_file_faults(path, file, summaries);
    if (report(path, faults, summaries, out, err) != 0) {
        return 1;
    }
    if (file.levels.size() > static_cast<std::size_t>(NUMAR_NIVELURI)) {
        err << path << ": warning: " << file.levels.size()
            << " levels, the game reads only the first " << NUMAR_NIVELURI << "\n";
    }
    return 0;
}

namespace {

std::string check_help() {
    return "reads a collection (a file with a '#' in it) or a level file in\n"
           "the game's format and reports every fault; in the game's format as\n"
           "FILE: level N, row R, column C: message, with rows and columns\n"
           "counted from 0 as the game counts them. A clean file prints one\n"
           "summary per level.\n";
}

int run_check(const Invocation& call, std::ostream& out, std::ostream& err) {
    return check(call.operands[0], out, err);
}

}  // namespace

Subcommand check_command() {
    return {"check", {}, "FILE", 1, 1, "needs exactly one level file", check_help, run_check};
}

}  // namespace levels

// Finds the level that a file and maybe a number name, in a collection or in a game level file.
#include "named_level.h"

#include <utility>

#include "arguments.h"
#include "game_file.h"

namespace levels {
namespace {

// A fault of the file as a whole, in the way the file names places.
Fault file_fault(const std::string& path, Form form, FaultKind kind, long count,
                 const std::string& word = "") {
    Fault fault = make_fault(Place{}, kind, count, 0, word);
    fault.place.file = path;
    fault.place.form = form;
    return fault;
}

// The level of a collection named by its number, or by nothing when it holds one level.
SourceLevel collection_level(const std::vector<std::string>& operands, std::string text) {
    const std::string& path = operands[0];
    Collection collection = read_collection(path, std::move(text));
    const long count = collection.count;
    long number = 1;
    if (any(collection.faults)) {
        SourceLevel level;
        level.faults = std::move(collection.faults);
        return level;
    }
    if (operands.size() == 1 && count != 1) {
        SourceLevel level;
        level.faults.listed.push_back(
            file_fault(path, Form::kSource, FaultKind::kUnnamedLevel, count));
        return level;
    }
    if (operands.size() == 2 && (!parse_count(operands[1], number) || number > count)) {
        SourceLevel level;
        level.faults.listed.push_back(
            file_fault(path, Form::kSource, FaultKind::kNoSuchLevel, count, operands[1]));
        return level;
    }
    return level_at(collection, static_cast<int>(number));
}

// The level of a game level file named by its number.
SourceLevel game_file_level(const std::vector<std::string>& operands, const std::string& text) {
    const std::string& path = operands[0];
    const GameFile file = read_game(path, text);
    const long count = static_cast<long>(file.levels.size());
    SourceLevel level;
    level.file = path;
    level.form = Form::kGameFile;
    long number = 0;
    if (operands.size() == 1) {
        level.faults.listed.push_back(
            file_fault(path, Form::kGameFile, FaultKind::kUnnamedLevel, count));
    } else if (!parse_count(operands[1], number) || number > count) {
        level.faults.listed.push_back(
            file_fault(path, Form::kGameFile, FaultKind::kNoSuchLevel, count, operands[1]));
    } else {
        level.number = static_cast<int>(number);
        if (file.readable[number - 1]) {
            level.board = file.levels[number - 1];
        } else {
            level.faults.listed.push_back(
                make_fault(level_place(level), FaultKind::kUnreadableLevel));
        }
    }
    return level;
}

}  // namespace

SourceLevel named_level(const std::vector<std::string>& operands) {
    std::string text;
    Fault fault;
    if (!read_whole_file(operands[0], text, fault)) {
        SourceLevel level;
        level.faults.listed.push_back(std::move(fault));
        return level;
    }
    return is_drawing(text) ? collection_level(operands, std::move(text))
                            : game_file_level(operands, text);
}

}  // namespace levels

// The level tool's use in the page: a collection that the player opened, its levels chosen as use
// chooses them, the game's level file and use's messages kept for the page to read.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "use.h"

namespace {

std::string level_file;  // the level file of the last collection used, empty when it failed
std::string skips;       // a line for each level it skipped, with the reason
std::string messages;    // what else use said of it: the levels taken, or why it failed

}  // namespace

extern "C" {

// Uses the collection in the file at path, which names it in the messages: 0 when it made a
// level file, 1 when it did not.
EMSCRIPTEN_KEEPALIVE int use_collection(const char* path) {
    std::ostringstream skipped;
    std::ostringstream said;
    level_file.clear();
    const levels::Collection collection = levels::read_collection_file(path);
    std::vector<std::string> errors = levels::fault_lines(collection.faults, path);
    if (errors.empty()) {
        levels::LevelFile made = levels::make_level_file(collection, 1, skipped);
        errors =
            made.errors.empty() ? levels::level_file_faults(LEVEL_FILE, made.text) : made.errors;
        if (errors.empty()) {
            levels::print_taken(made.levels, said);
            level_file = std::move(made.text);
        }
    }
    for (const std::string& error : errors) {
        said << error << "\n";
    }
    skips = skipped.str();
    messages = said.str();
    return errors.empty() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* used_level_file() {
    return level_file.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* use_skips() {
    return skips.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* use_messages() {
    return messages.c_str();
}
}

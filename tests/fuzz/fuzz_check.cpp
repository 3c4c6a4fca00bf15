// Fuzz target: any bytes as a level file, read and checked by the level tool (a collection when
// they hold a '#', the game's format otherwise). check must
// end with 0 or 1 and name the file in every message, and the tool's reading must agree with the
// game's: up to the first level it refuses for its tokens, every level it reads the game reads
// to the same codes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "cli.h"
#include "game_file.h"
#include "messages.h"
#include "scratch.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "check: %s\n", what.c_str());
    std::abort();
}

void check_messages(const std::string& path, const std::string& messages) {
    for (std::string_view line : lines_of(messages)) {
        if (line.compare(0, path.size(), path) != 0) {
            fail("a message that does not name the file: " + std::string(line));
        }
    }
}

// Reads one level's codes the way the game's loading does, one short at a time; false when a
// read fails before the level is complete.
bool game_reads_level(std::istream& in, levels::Board& board) {
    for (auto& row : board.code) {
        for (short& code : row) {
            if (!(in >> code)) {
                return false;
            }
        }
    }
    return true;
}

void compare_with_the_game(const std::string& text, const levels::GameFile& file) {
    std::istringstream in(text);
    for (std::size_t k = 0; k < file.levels.size(); k++) {
        levels::Board board;
        const bool read = game_reads_level(in, board);
        if (!file.readable[k]) {
            // check has refused the file here; past a token it cannot read ("0+0", which the
            // game reads as two codes) the two need not count cells alike.
            return;
        }
        if (!read || board.code != file.levels[k].code) {
            fail("level " + std::to_string(k + 1) + " reads otherwise in the game");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = scratch_dir() + "/nivel.in";
    write_file(path, data, size);
    std::ostringstream out;
    std::ostringstream err;
    const int status = levels::run_levels({"check", path}, out, err);
    if (status != 0 && status != 1) {
        fail("exit status " + std::to_string(status));
    }
    if ((status == 0) != (out.str().find(": boxes ") != std::string::npos)) {
        fail("exit status " + std::to_string(status) + " with the summary " + out.str());
    }
    check_messages(path, out.str());
    check_messages(path, err.str());

    const std::string text(reinterpret_cast<const char*>(data), size);
    compare_with_the_game(text, levels::read_game(path, text));
    return 0;
}

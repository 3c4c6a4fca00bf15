// Fuzz target: any bytes as a level source, read and converted by the level tool ten times over. A
// source of one level that the game's file can hold must convert into a file that reads back as
// the same board; any other must be refused with the count of levels and every error at a place
// that exists in the source, and nothing written.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "convert.h"
#include "game_file.h"
#include "scratch.h"
#include "source.h"

namespace {

constexpr char SOURCE_NAME[] = "source.txt";

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "convert: %s\n", what.c_str());
    std::abort();
}

// The source's lines as the reader sees them.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// An error must name the source and a line and column in it (a source with nothing drawn at all
// is reported at its start, 1:1).
void check_error_place(const std::string& error, const std::vector<std::string>& lines,
                       const std::string& path) {
    unsigned line = 0;
    unsigned column = 0;
    int consumed = 0;
    const std::string prefix = path + ":";
    if (error.compare(0, prefix.size(), prefix) != 0 ||
        std::sscanf(error.c_str() + prefix.size(), "%u:%u: %n", &line, &column, &consumed) != 2 ||
        consumed == 0) {
        fail("an error without its place: " + error);
    }
    const bool at_start = line == 1 && column == 1;
    if (!at_start &&
        (line < 1 || line > lines.size() || column < 1 || column > lines[line - 1].size())) {
        fail("an error at a place the source does not have: " + error);
    }
}

// The converted file holds the board ten times, and reading it gives the board back.
void check_round_trip(const levels::Board& board, const std::string& out_path) {
    std::string expected;
    for (int k = 0; k < levels::kLevelCount; k++) {
        expected += levels::format_level(board);
    }
    std::ifstream in(out_path);
    std::ostringstream written;
    written << in.rdbuf();
    if (written.str() != expected) {
        fail("the file written is not the board ten times");
    }
    std::istringstream text(expected);
    const levels::GameFile file = levels::read_game("converted", text);
    if (!file.errors.empty() ||
        file.levels.size() != static_cast<std::size_t>(levels::kLevelCount) ||
        file.leftover_cells != 0 || file.levels[0].code != board.code) {
        fail("the file written does not read back as the board");
    }
}

// What convert must write to err for ten copies of the source: the count of levels when it is
// not ten, then each copy's refusals.
std::string expected_errors(const levels::Collection& collection,
                            const std::vector<std::string>& refused) {
    const std::size_t count = collection.levels.size() * levels::kLevelCount;
    std::string errors;
    if (count != static_cast<std::size_t>(levels::kLevelCount)) {
        errors += "convert: the game reads exactly " + std::to_string(levels::kLevelCount) +
                  " levels, the sources hold " + std::to_string(count) + "\n";
    }
    for (int k = 0; k < levels::kLevelCount; k++) {
        for (const std::string& error : refused) {
            errors += error + "\n";
        }
    }
    return errors;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = scratch_dir() + "/" + SOURCE_NAME;
    const std::string out_path = scratch_dir() + "/nivel.in";
    write_file(path, data, size);
    std::remove(out_path.c_str());
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const levels::Collection collection = levels::read_collection(path, in);
    std::vector<std::string> refused = collection.errors;
    for (const levels::SourceLevel& level : collection.levels) {
        const std::vector<std::string> errors = levels::storing_errors(level);
        refused.insert(refused.end(), errors.begin(), errors.end());
    }

    std::vector<std::string> args{"convert", out_path};
    args.resize(2 + levels::kLevelCount, path);
    std::ostringstream out;
    std::ostringstream err;
    const int status = levels::run_levels(args, out, err);

    for (const std::string& error : refused) {
        check_error_place(error, lines_of(text), path);
    }
    const std::string expected = expected_errors(collection, refused);
    if (expected.empty()) {
        if (status != 0 || !err.str().empty()) {
            fail("a clean source was refused: " + err.str());
        }
        check_round_trip(collection.levels.front().board, out_path);
    } else if (status != 1 || err.str() != expected || std::ifstream(out_path)) {
        fail("a bad source was not refused with its errors, and nothing written");
    }
    return 0;
}

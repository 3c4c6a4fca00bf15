// Fuzz target: any bytes as a level source, read and converted by the level tool. A source of as
// many levels as the game reads, each one the game's file can hold, must convert into a file that
// reads back as the same boards; any other must be refused with the count of levels and every
// error at a place that exists in the source, and nothing written.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli.h"
#include "convert.h"
#include "game_file.h"
#include "messages.h"
#include "scratch.h"
#include "source.h"
#include "validation.h"

namespace {

constexpr char SOURCE_NAME[] = "source.txt";

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "convert: %s\n", what.c_str());
    std::abort();
}

// An error must name the source and a line and column in it (a source with nothing drawn at all
// is reported at its start, 1:1).
void check_error_place(const std::string& error, const std::vector<std::string_view>& lines,
                       const std::string& path) {
    Place place;
    if (!place_of(error, path, place)) {
        fail("an error without its place: " + error);
    }
    const bool at_start = place.line == 1 && place.column == 1;
    if (!at_start && (place.line < 1 || place.line > lines.size() || place.column < 1 ||
                      place.column > lines[place.line - 1].size())) {
        fail("an error at a place the source does not have: " + error);
    }
}

// The converted file holds the levels in order, and reading it gives their boards back.
void check_round_trip(const std::vector<levels::SourceLevel>& sources,
                      const std::string& out_path) {
    const std::string expected = levels::format_levels(sources);
    std::ifstream in(out_path);
    std::ostringstream written;
    written << in.rdbuf();
    if (written.str() != expected) {
        fail("the file written is not the levels in order");
    }
    const levels::GameFile file = levels::read_game("converted", expected);
    if (levels::any(file.faults) || file.levels.size() != sources.size() ||
        file.leftover_cells != 0) {
        fail("the file written does not read back as the levels");
    }
    for (std::size_t k = 0; k < sources.size(); ++k) {
        if (file.levels[k].code != sources[k].board.code) {
            fail("level " + std::to_string(k + 1) + " does not read back as its board");
        }
    }
}

// The most refusals convert lists; it counts the others in a last line.
constexpr std::size_t LISTED = 100;

// What convert must write to err: the count of levels when it is not the game's, then the
// refusals, the first LISTED of them and a line with the count of the others.
std::string expected_errors(const levels::Collection& collection,
                            const std::vector<std::string>& refused, long unlisted) {
    const std::size_t count = static_cast<std::size_t>(collection.count);
    std::string errors;
    if (count != static_cast<std::size_t>(NUMAR_NIVELURI)) {
        errors += "convert: the game reads exactly " + std::to_string(NUMAR_NIVELURI) +
                  " levels, the sources hold " + std::to_string(count) + "\n";
    }
    for (std::size_t i = 0; i < refused.size() && i < LISTED; ++i) {
        errors += refused[i];
        errors += '\n';
    }
    const long more =
        unlisted + static_cast<long>(refused.size() - std::min(refused.size(), LISTED));
    if (more > 0) {
        errors += "convert: and " + std::to_string(more) +
                  (more == 1 ? " more error\n" : " more errors\n");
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
    const levels::Collection collection = levels::read_collection(path, text);
    // Every refusal the reader kept, and the count of those it did not.
    std::vector<std::string> refused;
    long unlisted = 0;
    const auto add = [&](const levels::FaultList& faults) {
        for (const levels::Fault& fault : faults.listed) {
            refused.push_back(levels::fault_text(fault));
        }
        unlisted += faults.unlisted;
    };
    add(collection.faults);
    std::vector<levels::SourceLevel> sources;
    levels::for_each_level(collection, [&](levels::SourceLevel& level) {
        add(levels::validate(level, levels::Purpose::kStore).faults);
        sources.push_back(level);
        return true;
    });

    std::ostringstream out;
    std::ostringstream err;
    const int status = levels::run_levels({"convert", out_path, path}, out, err);

    const std::vector<std::string_view> lines = lines_of(text);
    for (const std::string& error : refused) {
        check_error_place(error, lines, path);
    }
    const std::string expected = expected_errors(collection, refused, unlisted);
    if (expected.empty()) {
        if (status != 0 || !err.str().empty()) {
            fail("a clean source was refused: " + err.str());
        }
        check_round_trip(sources, out_path);
    } else if (status != 1 || err.str() != expected || std::ifstream(out_path)) {
        fail("a bad source was not refused with its errors, and nothing written");
    }
    return 0;
}

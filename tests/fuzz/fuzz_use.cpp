// Fuzz target: any bytes as a collection, read and chosen from as `use` does, writing nowhere.
// Every level chosen must come back the same when drawn in the notation and read again; every
// level passed over must be named by one message at a line of its own drawing; and the game's
// file that use would write must pass check, but for its count of levels when fewer were chosen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "convert.h"
#include "game_file.h"
#include "messages.h"
#include "source.h"
#include "use.h"

namespace {

constexpr char NAME[] = "collection.txt";
// The solver's bounds for the levels offered: small, so that a level is proven unsolvable or
// taken quickly, as use does at its own bounds.
constexpr levels::SolveLimits LIMITS{50, 1.0, 64};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "use: %s\n", what.c_str());
    std::abort();
}

void check_drawn_again(const levels::SourceLevel& level) {
    const levels::Collection again = levels::read_collection(NAME, levels::draw_level(level.board));
    const levels::SourceLevel read =
        again.count == 1 ? levels::level_at(again, 1) : levels::SourceLevel{};
    if (levels::any(again.faults) || again.count != 1 || levels::any(read.faults) ||
        read.board.code != level.board.code ||
        read.board.target_below != level.board.target_below) {
        fail(levels::level_name(level.number, level.title) +
             " does not read back from its drawing");
    }
}

// "NAME:LINE:COL: level N ...: reason; skipped", at a line of the level's drawing.
void check_skip_message(std::string_view message, const levels::SourceLevel& level) {
    const std::string named = levels::level_name(level.number, level.title) + ": ";
    const std::string end = "; skipped";
    Place place;
    if (!place_of(message, NAME, place) || message.compare(place.rest, named.size(), named) != 0 ||
        message.size() < end.size() ||
        message.compare(message.size() - end.size(), end.size(), end) != 0) {
        fail(levels::level_name(level.number, level.title) +
             " skipped without a message naming it: " + std::string(message));
    }
    if (place.line < static_cast<unsigned>(level.first_line) ||
        place.line > static_cast<unsigned>(level.last_line) || place.column < 1) {
        fail("a message outside the drawing of " + levels::level_name(level.number, level.title) +
             ": " + std::string(message));
    }
}

// The levels chosen are the collection's in order, each one passed over named by the next
// message, up to the last level chosen or, when fewer than the game reads were chosen, the end.
void check_choice(const levels::Collection& collection,
                  const std::vector<levels::SourceLevel>& chosen,
                  const std::vector<std::string_view>& messages) {
    std::size_t taken = 0;
    std::size_t said = 0;
    levels::for_each_level(collection, [&](const levels::SourceLevel& level) {
        if (taken == static_cast<std::size_t>(NUMAR_NIVELURI)) {
            return false;
        }
        if (taken < chosen.size() && chosen[taken].number == level.number) {
            check_drawn_again(chosen[taken++]);
        } else if (said < messages.size()) {
            check_skip_message(messages[said++], level);
        } else {
            fail(levels::level_name(level.number, level.title) + " neither taken nor named");
        }
        return true;
    });
    if (taken != chosen.size() || said != messages.size()) {
        fail("levels chosen or messages given that the collection does not account for");
    }
}

// The bytes use would write, read and checked as check reads the player's file.
void check_written_file(const std::vector<levels::SourceLevel>& chosen) {
    const std::string bytes = levels::format_levels(chosen);
    std::ostringstream out;
    std::ostringstream err;
    const int status = levels::check_game_file(NAME, levels::read_game(NAME, bytes), out, err);
    const std::string count_only = std::string(NAME) + ": " + std::to_string(chosen.size()) +
                                   (chosen.size() == 1 ? " complete level" : " complete levels") +
                                   ", the game reads " + std::to_string(NUMAR_NIVELURI) + "\n";
    const bool all = chosen.size() == static_cast<std::size_t>(NUMAR_NIVELURI);
    if (all ? status != 0 || !err.str().empty() : err.str() != count_only) {
        fail("the file use would write fails check: " + err.str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const levels::Collection collection =
        levels::read_collection(NAME, std::string(reinterpret_cast<const char*>(data), size));
    if (levels::any(collection.faults)) {
        return 0;
    }
    std::ostringstream err;
    const std::vector<levels::SourceLevel> chosen =
        levels::choose_levels(collection, 1, LIMITS, err);
    const std::string said = err.str();
    check_choice(collection, chosen, lines_of(said));
    check_written_file(chosen);
    return 0;
}

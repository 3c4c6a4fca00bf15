// Makes the player's level file from a collection, checked, through a temporary file.
#include "use.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "arguments.h"
#include "check.h"
#include "convert.h"
#include "help.h"
#include "source.h"
#include "validation.h"

namespace levels {
namespace {

// The value of an environment variable, or an empty string when it is unset, so callers treat
// unset and set-but-empty alike.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The written file as check reads it back: its faults as check lists them, or none.
std::vector<std::string> checked(const std::string& path) {
    std::string text;
    Fault fault;
    // A file that cannot be read back gives its read fault as the only error; otherwise the errors
    // are the faults the game-file check finds in its text, and none means the written file is
    // accepted.
    if (!read_whole_file(path, text, fault)) {
        return {fault_text(fault)};
    }
    return level_file_faults(path, text);
}

// Writes each error on its own line and returns 1, the exit status of every failed use.
int fail(const std::vector<std::string>& errors, std::ostream& err) {
    for (const std::string& error : errors) {
        err << error << "\n";
    }
    return 1;
}

// A use that failed leaves the player's earlier file, when there is one, as the one the game
// plays: it says so after its errors.
int use_failed(const std::vector<std::string>& errors, const std::string& target,
               std::ostream& err) {
    fail(errors, err);
    // With an error_code the existence check returns false instead of throwing when the filesystem
    // cannot answer, and then the note is left out.
    std::error_code error;
    if (std::filesystem::is_regular_file(target, error)) {
        err << "use: " << target << " stays in use: the game plays its levels as before\n";
    }
    return 1;
}

}  // namespace

// Walks the collection from level number `from` on and validates each level for use within the
// limits. A passing level is moved into the result. A failing one prints only its first fault and
// is skipped.
std::vector<SourceLevel> choose_levels(const Collection& collection, long from,
                                       const SolveLimits& limits, std::ostream& err) {
    std::vector<SourceLevel> chosen;
    // Room for as many as it takes, so that no level is copied twice.
    chosen.reserve(static_cast<std::size_t>(NUMAR_NIVELURI));
    for_each_level(collection, [&](SourceLevel& level) {
        if (level.number < from) {
            return true;
        }
        const Validation validation = validate(level, Purpose::kUse, limits);
        if (!any(validation.faults)) {
            chosen.push_back(std::move(level));
        } else {
            err << fault_text(validation.faults.listed.front()) << "; skipped\n";
        }
        // Returning false stops the walk once NUMAR_NIVELURI levels are chosen, so later levels
        // are neither read nor validated; e.g. with from 3 and every level valid, levels 3 to 2 +
        // NUMAR_NIVELURI are taken.
        return chosen.size() < static_cast<std::size_t>(NUMAR_NIVELURI);
    });
    return chosen;
}

LevelFile make_level_file(const Collection& collection, long from, std::ostream& err) {
    LevelFile made;
    made.levels = choose_levels(collection, from, kUseLimits, err);
    // Too few playable levels gives one error and leaves the text empty, though made.levels still
    // holds those that were chosen.
    if (made.levels.size() < static_cast<std::size_t>(NUMAR_NIVELURI)) {
        made.errors.push_back("use: " + collection.name + " has " +
                              counted(static_cast<long>(made.levels.size()), "level") +
                              " the game can play from level " + std::to_string(from) +
                              " on, it needs " + std::to_string(NUMAR_NIVELURI) +
                              ": nothing written");
        return made;
    }
    made.text = format_levels(made.levels);
    return made;
}

std::vector<std::string> level_file_faults(const std::string& path, const std::string& text) {
    // The summaries filled in by the game-file check are not used here; only the fault lines are
    // returned.
    GameFile file = read_game(path, text);
    std::string summaries;
    return fault_lines(game_file_faults(path, file, summaries), path);
}

void print_taken(const std::vector<SourceLevel>& levels, std::ostream& out) {
    // Game levels are counted from 1 in the order the levels were chosen, so the i-th taken level
    // becomes game level i + 1.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        out << levels[i].file << ": " << level_name(levels[i].number, levels[i].title)
            << " -> game level " << i + 1 << "\n";
    }
}

std::string shipped_set(long set) {
    std::error_code error;
    // The set files are found relative to the running tool's own folder. If the link cannot be
    // read, the error is swallowed and the path is built from an empty folder.
    const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", error);
    return (tool.parent_path() / TOOL_TO_SETS / (std::to_string(set) + ".txt"))
        .lexically_normal()
        .string();
}

std::string player_level_file() {
    // A relative XDG_DATA_HOME is ignored, as the base-directory convention says.
    std::string data = variable("XDG_DATA_HOME");
    // Example: with XDG_DATA_HOME unset and HOME=/home/u, the target is
    // /home/u/.local/share/pellimar/ followed by LEVEL_FILE. An empty result means neither
    // variable gave a base.
    if (data.empty() || data[0] != '/') {
        data = variable("HOME").empty() ? "" : variable("HOME") + "/.local/share";
    }
    return data.empty() ? "" : data + "/pellimar/" + LEVEL_FILE;
}

int use(const std::string& path, long from, std::ostream& out, std::ostream& err) {
    // The target is found before anything is read, so every failure can say whether an earlier
    // file stays in use. The collection and the chosen levels are checked before any folder is
    // made.
    const std::string target = player_level_file();
    if (target.empty()) {
        return fail({"use: neither XDG_DATA_HOME nor HOME is set"}, err);
    }
    const Collection collection = read_collection_file(path);
    if (any(collection.faults)) {
        return use_failed(fault_lines(collection.faults, path), target, err);
    }
    const LevelFile made = make_level_file(collection, from, err);
    if (!made.errors.empty()) {
        return use_failed(made.errors, target, err);
    }
    std::error_code error;
    // An existing folder is not an error here; any failure comes back through error instead of an
    // exception.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
    if (error) {
        return use_failed({target + ": cannot make its folder: " + error.message()}, target, err);
    }
    // replace_file is given checked to read the written file back, and returns its errors when
    // that check fails.
    const std::vector<std::string> errors = replace_file(target, made.text, checked);
    if (!errors.empty()) {
        return use_failed(errors, target, err);
    }
    print_taken(made.levels, out);
    out << "wrote " << target << "\n";
    return 0;
}

namespace {

int run_use(const Invocation& call, std::ostream& out, std::ostream& err) {
    const long set = call.settings.set;
    // Exactly one source is required: a set above 0 together with an operand, or neither of them,
    // is a usage error.
    if ((set > 0) == !call.operands.empty()) {
        const Subcommand command = use_command();
        return usage_error(&command, command.needs, err);
    }
    return use(set > 0 ? shipped_set(set) : call.operands[0], call.settings.from, out, err);
}

std::string use_help() {
    return "writes the player's level file,\n"
           "${XDG_DATA_HOME:-$HOME/.local/share}/pellimar/" +
           std::string(LEVEL_FILE) +
           ",\n"
           "from the first ten levels of COLLECTION from level N on (default 1)\n"
           "that the game can play, skipping and naming the others: '*' or '+',\n"
           "too large, faults check finds, or no solution as solve proves\n"
           "within " +
           seconds_text(kUseLimits.max_seconds) +
           " seconds. It prints which level became which level of the game.\n"
           "With fewer than ten it writes nothing. The launcher plays that file.\n"
           "With --set 2 it takes the game's second set of ten levels, installed\n"
           "with it and harder than its own, instead of a COLLECTION; reset\n"
           "brings back the first.\n";
}

}  // namespace

Subcommand use_command() {
    return {"use",
            {"--from", "--set"},
            "[COLLECTION]",
            0,
            1,
            "needs exactly one collection, or --set",
            use_help,
            run_use};
}

}  // namespace levels

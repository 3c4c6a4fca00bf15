// Makes the player's level file from a collection, checked, through a temporary file, or
// removes it so that the game plays its shipped levels again.
#include "use.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "analysis.h"
#include "check.h"
#include "convert.h"
#include "source.h"

namespace levels {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Why the game cannot play the level: what its file cannot hold, a fault check finds, or no
// solution within the limits; empty when it can.
std::string unusable(const SourceLevel& level, const SolveLimits& limits) {
    if (!level.errors.empty()) {
        return level.errors.front();
    }
    std::vector<std::string> refused;
    add_unstorable_cells(level, refused);
    if (!refused.empty()) {
        return refused.front();
    }
    const Census census = census_of(level.board);
    const std::vector<Fault> faults = level_faults(census);
    if (!faults.empty()) {
        return fault_message(level, faults.front());
    }
    if (solve(census, limits, false).outcome == SolveOutcome::kNoSolution) {
        return level_message(level, level.first_line, level.first_column, "it has no solution");
    }
    return "";
}

// The written file as check reads it back: its faults, or none.
std::vector<std::string> checked(const std::string& path) {
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> errors;
    if (check(path, out, err) != 0) {
        std::istringstream lines(err.str());
        for (std::string line; std::getline(lines, line);) {
            errors.push_back(line);
        }
    }
    return errors;
}

int fail(const std::vector<std::string>& errors, std::ostream& err) {
    for (const std::string& error : errors) {
        err << error << "\n";
    }
    return 1;
}

}  // namespace

std::vector<SourceLevel> choose_levels(const Collection& collection, long from,
                                       const SolveLimits& limits, std::ostream& err) {
    std::vector<SourceLevel> chosen;
    // Room for as many as it takes, so that no level is copied twice.
    chosen.reserve(static_cast<std::size_t>(kLevelCount));
    for (std::size_t i = static_cast<std::size_t>(from - 1);
         i < collection.levels.size() && chosen.size() < static_cast<std::size_t>(kLevelCount);
         ++i) {
        const std::string reason = unusable(collection.levels[i], limits);
        if (reason.empty()) {
            chosen.push_back(collection.levels[i]);
        } else {
            err << reason << "; skipped\n";
        }
    }
    return chosen;
}

std::string player_level_file() {
    std::string data = variable("XDG_DATA_HOME");
    if (data.empty() && !variable("HOME").empty()) {
        data = variable("HOME") + "/.local/share";
    }
    return data.empty() ? "" : data + "/pellimar/" + LEVEL_FILE;
}

int use(const std::string& path, long from, std::ostream& out, std::ostream& err) {
    const std::string target = player_level_file();
    if (target.empty()) {
        return fail({"use: neither XDG_DATA_HOME nor HOME is set"}, err);
    }
    const Collection collection = read_collection_file(path);
    if (!collection.errors.empty()) {
        return fail(collection.errors, err);
    }
    const std::vector<SourceLevel> chosen = choose_levels(collection, from, kUseLimits, err);
    if (chosen.size() < static_cast<std::size_t>(kLevelCount)) {
        return fail({"use: " + path + " has " + counted(static_cast<long>(chosen.size()), "level") +
                     " the game can play from level " + std::to_string(from) + " on, it needs " +
                     std::to_string(kLevelCount) + ": nothing written"},
                    err);
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
    if (error) {
        return fail({target + ": cannot make its folder: " + error.message()}, err);
    }
    const std::vector<std::string> errors = replace_file(target, format_levels(chosen), checked);
    if (!errors.empty()) {
        return fail(errors, err);
    }
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        out << chosen[i].file << ": " << level_name(chosen[i]) << " -> game level " << i + 1
            << "\n";
    }
    out << "wrote " << target << "\n";
    return 0;
}

int reset(std::ostream& out, std::ostream& err) {
    const std::string target = player_level_file();
    if (target.empty()) {
        return fail({"reset: neither XDG_DATA_HOME nor HOME is set"}, err);
    }
    if (std::remove(target.c_str()) == 0) {
        out << "removed " << target << ": the game plays its own levels again\n";
        return 0;
    }
    if (errno == ENOENT) {
        out << "no level file of yours at " << target << ": the game plays its own levels\n";
        return 0;
    }
    return fail({target + ": cannot remove: " + std::strerror(errno)}, err);
}

}  // namespace levels

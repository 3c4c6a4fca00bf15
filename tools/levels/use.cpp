// Makes the player's level file from a collection, checked, through a temporary file, or
// removes it so that the game plays its shipped levels again.
#include "use.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    long unlisted = 0;
    add_unstorable_cells(level, refused, unlisted);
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

// The written file as check reads it back: its faults as check lists them, or none.
std::vector<std::string> checked(const std::string& path) {
    std::string text;
    std::string error;
    if (!read_whole_file(path, text, error)) {
        return {error};
    }
    GameFile file = read_game(path, text);
    std::string summaries;
    FaultList faults = game_file_faults(path, file, summaries);
    if (faults.unlisted > 0) {
        faults.listed.push_back(unlisted_line(path, faults.unlisted));
    }
    return faults.listed;
}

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
    std::error_code error;
    if (std::filesystem::is_regular_file(target, error)) {
        err << "use: " << target << " stays in use: the game plays its levels as before\n";
    }
    return 1;
}

// Removes the folder when it is empty; one that holds anything stays.
void remove_if_empty(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_empty(folder, error)) {
        std::filesystem::remove(folder, error);
    }
}

}  // namespace

std::vector<SourceLevel> choose_levels(const Collection& collection, long from,
                                       const SolveLimits& limits, std::ostream& err) {
    std::vector<SourceLevel> chosen;
    // Room for as many as it takes, so that no level is copied twice.
    chosen.reserve(static_cast<std::size_t>(NUMAR_NIVELURI));
    for_each_level(collection, [&](SourceLevel& level) {
        if (level.number < from) {
            return true;
        }
        const std::string reason = unusable(level, limits);
        if (reason.empty()) {
            chosen.push_back(std::move(level));
        } else {
            err << reason << "; skipped\n";
        }
        return chosen.size() < static_cast<std::size_t>(NUMAR_NIVELURI);
    });
    return chosen;
}

std::string shipped_set(long set) {
    std::error_code error;
    const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", error);
    return (tool.parent_path() / TOOL_TO_SETS / (std::to_string(set) + ".txt"))
        .lexically_normal()
        .string();
}

std::string player_level_file() {
    // A relative XDG_DATA_HOME is ignored, as the base-directory convention says.
    std::string data = variable("XDG_DATA_HOME");
    if (data.empty() || data[0] != '/') {
        data = variable("HOME").empty() ? "" : variable("HOME") + "/.local/share";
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
        std::vector<std::string> errors = collection.errors;
        if (collection.unlisted > 0) {
            errors.push_back(unlisted_line(path, collection.unlisted));
        }
        return use_failed(errors, target, err);
    }
    const std::vector<SourceLevel> chosen = choose_levels(collection, from, kUseLimits, err);
    if (chosen.size() < static_cast<std::size_t>(NUMAR_NIVELURI)) {
        return use_failed(
            {"use: " + path + " has " + counted(static_cast<long>(chosen.size()), "level") +
             " the game can play from level " + std::to_string(from) + " on, it needs " +
             std::to_string(NUMAR_NIVELURI) + ": nothing written"},
            target, err);
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
    if (error) {
        return use_failed({target + ": cannot make its folder: " + error.message()}, target, err);
    }
    const std::vector<std::string> errors = replace_file(target, format_levels(chosen), checked);
    if (!errors.empty()) {
        return use_failed(errors, target, err);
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
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    if (!std::filesystem::exists(status)) {
        out << "no level file of yours at " << target << ": the game plays its own levels\n";
        return 0;
    }
    // Only a file that use could have written goes: anything else in its place is the player's.
    if (!std::filesystem::is_regular_file(status)) {
        return fail({target + ": not a level file; left as it is"}, err);
    }
    if (std::remove(target.c_str()) != 0) {
        return fail({target + ": cannot remove: " + std::strerror(errno)}, err);
    }
    // Then the folders use made for it, when nothing else is in them: the levels' folder, then
    // the game's folder of the player's data.
    const std::filesystem::path levels_folder = std::filesystem::path(target).parent_path();
    remove_if_empty(levels_folder);
    remove_if_empty(levels_folder.parent_path());
    out << "removed " << target << ": the game plays its own levels again\n";
    return 0;
}

}  // namespace levels

// Removes the player's level file and the folders made for it, so that the game plays its shipped
// levels again.
#include "reset.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "use.h"

namespace levels {
namespace {

int failed(const std::string& error, std::ostream& err) {
    err << error << "\n";
    return 1;
}

// Removes the folder when it is empty; one that holds anything stays.
void remove_if_empty(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_empty(folder, error)) {
        std::filesystem::remove(folder, error);
    }
}

int run_reset(const Invocation&, std::ostream& out, std::ostream& err) {
    return reset(out, err);
}

std::string reset_help() {
    return "removes the player's level file: the game plays its shipped levels\n"
           "again.\n";
}

}  // namespace

int reset(std::ostream& out, std::ostream& err) {
    const std::string target = player_level_file();
    if (target.empty()) {
        return failed("reset: neither XDG_DATA_HOME nor HOME is set", err);
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    if (!std::filesystem::exists(status)) {
        out << "no level file of yours at " << target << ": the game plays its own levels\n";
        return 0;
    }
    // Only a file that use could have written goes: anything else in its place is the player's.
    if (!std::filesystem::is_regular_file(status)) {
        return failed(target + ": not a level file; left as it is", err);
    }
    if (std::remove(target.c_str()) != 0) {
        return failed(target + ": cannot remove: " + std::strerror(errno), err);
    }
    // Then the folders use made for it, when nothing else is in them: the levels' folder, then
    // the game's folder of the player's data.
    const std::filesystem::path levels_folder = std::filesystem::path(target).parent_path();
    remove_if_empty(levels_folder);
    remove_if_empty(levels_folder.parent_path());
    out << "removed " << target << ": the game plays its own levels again\n";
    return 0;
}

Subcommand reset_command() {
    return {"reset", {}, "", 0, 0, "takes no operands", reset_help, run_reset};
}

}  // namespace levels

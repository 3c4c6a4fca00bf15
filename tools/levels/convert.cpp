// Converts level sources into the game's level file, writing nothing unless every level is good.
#include "convert.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "game_file.h"
#include "validation.h"

namespace levels {
namespace {

std::string system_error(const std::string& path, const std::string& what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

// Writes all of the text to the descriptor, however the system splits it up, and waits until
// it is on the disk, so that the rename never puts a file in place whose data may still be lost.
bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return fsync(fd) == 0;
}

// Writes the text to a fresh file beside path; its name, or empty with the error given.
std::string write_temporary(const std::string& path, const std::string& text,
                            std::vector<std::string>& errors) {
    std::string name = path + ".XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        errors.push_back(system_error(path, "cannot write"));
        return "";
    }
    // Readable by all as any file the player writes, not only by its owner as mkstemp leaves it.
    std::string failure;
    if (fchmod(fd, 0644) != 0 || !write_all(fd, text)) {
        failure = system_error(path, "cannot write");
    }
    if (close(fd) != 0 && failure.empty()) {
        failure = system_error(path, "cannot write");
    }
    if (!failure.empty()) {
        errors.push_back(failure);
        std::remove(name.c_str());
        return "";
    }
    return name;
}

// True when the text is a game level file: whole levels of the game's cell codes and nothing
// else, so that writing new levels over it loses nothing the player drew.
bool is_game_file(const std::string& path, const std::string& text) {
    if (is_drawing(text)) {
        return false;
    }
    const GameFile file = read_game(path, text);
    return !any(file.faults) && file.leftover_cells == 0;
}

// Why convert must leave the output as it is: it is one of the sources, or a file that exists
// and is not a game level file; empty when it may be replaced.
std::string refusal(const std::string& out_path, const std::vector<std::string>& sources) {
    std::error_code error;
    for (const std::string& source : sources) {
        if (std::filesystem::equivalent(out_path, source, error)) {
            return "convert: " + out_path + " is one of the sources; nothing written";
        }
    }
    if (!std::filesystem::exists(out_path, error)) {
        return "";
    }
    std::string text;
    Fault fault;
    if (!read_whole_file(out_path, text, fault)) {
        return fault_text(fault) + "; nothing written";
    }
    if (!is_game_file(out_path, text)) {
        return "convert: " + out_path + " exists and is not a game level file; nothing written";
    }
    return "";
}

}  // namespace

std::string format_level(const Board& board) {
    std::string text;
    for (const auto& row : board.code) {
        for (int col = 0; col < BOARD_COLS; ++col) {
            text += std::to_string(row[col]);
            text += col + 1 < BOARD_COLS ? ' ' : '\n';
        }
    }
    return text;
}

std::string format_levels(const std::vector<SourceLevel>& levels) {
    std::string text;
    for (const SourceLevel& level : levels) {
        text += format_level(level.board);
    }
    return text;
}

std::vector<std::string> replace_file(const std::string& path, const std::string& text,
                                      const FileCheck& check) {
    std::vector<std::string> errors;
    const std::string temporary = write_temporary(path, text, errors);
    if (temporary.empty()) {
        return errors;
    }
    if (check) {
        errors = check(temporary);
    }
    if (errors.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) {
        errors.push_back(system_error(path, "cannot write"));
    }
    if (!errors.empty()) {
        std::remove(temporary.c_str());
    }
    return errors;
}

int convert(const std::string& out_path, const std::vector<std::string>& sources,
            std::ostream& err) {
    const std::string refused = refusal(out_path, sources);
    if (!refused.empty()) {
        err << refused << "\n";
        return 1;
    }
    FaultList faults;
    // Read one level at a time; the game's file is written as they come, while they are no more
    // than it holds and none has a fault.
    std::string text;
    std::size_t count = 0;
    for (const std::string& path : sources) {
        Collection collection = read_collection_file(path);
        add_faults(faults, std::move(collection.faults));
        for_each_level(collection, [&](SourceLevel& level) {
            add_faults(faults, validate(level, Purpose::kStore).faults);
            if (++count <= static_cast<std::size_t>(NUMAR_NIVELURI) && !any(faults)) {
                text += format_level(level.board);
            }
            return true;
        });
    }
    std::vector<std::string> errors;
    if (count != static_cast<std::size_t>(NUMAR_NIVELURI)) {
        err << "convert: the game reads exactly " << NUMAR_NIVELURI << " levels, the sources hold "
            << count << "\n";
    } else if (!any(faults)) {
        errors = replace_file(out_path, text, nullptr);
    }
    print_faults(faults, "convert", err);
    for (const std::string& error : errors) {
        err << error << "\n";
    }
    return count == static_cast<std::size_t>(NUMAR_NIVELURI) && !any(faults) && errors.empty() ? 0
                                                                                               : 1;
}

namespace {

int run_convert(const Invocation& call, std::ostream&, std::ostream& err) {
    return convert(call.operands[0],
                   std::vector<std::string>(call.operands.begin() + 1, call.operands.end()), err);
}

std::string convert_help() {
    return "writes the game's level file OUTFILE from the levels of the\n"
           "sources, ten in all, each centred on the 32x24 board (an odd spare\n"
           "column or row goes to the right or the bottom). The game's file has\n"
           "one code per cell, so '*' and '+' are refused. Nothing is written\n"
           "when there is an error, nor over a source or an existing file that\n"
           "is not a game level file.\n";
}

}  // namespace

Subcommand convert_command() {
    return {"convert",
            {},
            "OUTFILE SOURCE...",
            2,
            kAny,
            "needs OUTFILE and at least one SOURCE",
            convert_help,
            run_convert};
}

}  // namespace levels

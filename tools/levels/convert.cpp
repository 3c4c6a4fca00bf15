// Converts level sources into the game's level file, writing nothing unless every source is good.
#include "convert.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "source.h"

namespace levels {

std::string format_level(const Board& board) {
    std::string text;
    for (const auto& row : board.code) {
        for (int col = 0; col < kCols; ++col) {
            text += std::to_string(row[col]);
            text += col + 1 < kCols ? ' ' : '\n';
        }
    }
    return text;
}

int convert(const std::string& out_path, const std::vector<std::string>& sources,
            std::ostream& err) {
    bool failed = false;
    if (sources.size() != static_cast<std::size_t>(kLevelCount)) {
        err << "convert: the game reads exactly " << kLevelCount << " levels, got "
            << sources.size() << " sources\n";
        failed = true;
    }
    std::string text;
    for (const std::string& path : sources) {
        const SourceLevel level = read_source_file(path);
        for (const std::string& error : level.errors) {
            err << error << "\n";
        }
        failed = failed || !level.errors.empty();
        text += format_level(level.board);
    }
    if (failed) {
        return 1;
    }
    std::ofstream out(out_path);
    if (!(out << text) || !out.flush()) {
        err << out_path << ": cannot write: " << std::strerror(errno) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace levels

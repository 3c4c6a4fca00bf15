// Writes the game's icon at each size asked for, in the layout of an icon theme's folder:
// make_icon OUTDIR SIZE... writes OUTDIR/NxN/apps/pellimar.png.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "icon.h"
#include "png.h"

namespace {

constexpr char kIconFile[] = "pellimar.png";
constexpr int kLargestSize = 1024;
constexpr int kUsage = 2;

// The sizes of the command line; false, with a message naming the argument, for a bad one.
bool read_sizes(int argc, char* argv[], std::vector<int>& sizes) {
    for (int k = 2; k < argc; ++k) {
        char* end = nullptr;
        const long size = std::strtol(argv[k], &end, 10);
        if (end == argv[k] || *end != '\0' || size <= 0 || size > kLargestSize ||
            size % kIconSizeStep != 0) {
            std::fprintf(stderr,
                         "make_icon: argument %d, '%s': a size is a multiple of %d up to %d\n", k,
                         argv[k], kIconSizeStep, kLargestSize);
            return false;
        }
        sizes.push_back(static_cast<int>(size));
    }
    return true;
}

// Writes each size; returns the number of files that could not be written.
int write_icons(const std::filesystem::path& out, const std::vector<int>& sizes) {
    SDL_Surface* cell = make_icon_cell();
    int failures = 0;
    for (int size : sizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = out / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        SDL_Surface* icon = icon_at(cell, size);
        const std::string path = (dir / kIconFile).string();
        const std::string reason = error ? error.message() : write_png(icon, path);
        SDL_FreeSurface(icon);
        if (!reason.empty()) {
            std::fprintf(stderr, "make_icon: %s: %s\n", path.c_str(), reason.c_str());
            ++failures;
        }
    }
    SDL_FreeSurface(cell);
    return failures;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<int> sizes;
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon OUTDIR SIZE...\n");
        return kUsage;
    }
    if (!read_sizes(argc, argv, sizes)) {
        return kUsage;
    }
    return write_icons(argv[1], sizes) == 0 ? 0 : 1;
}

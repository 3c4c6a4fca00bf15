// Writes the game's icon for every size a desktop theme holds: make_icon OUTDIR writes
// OUTDIR/NxN/apps/pellimar.png, the layout of an icon theme's folder.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "icon.h"
#include "png.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
constexpr char kIconFile[] = "pellimar.png";

// Writes each size; returns the number of files that could not be written.
int write_icons(const std::filesystem::path& out) {
    SDL_Surface* cell = make_icon_cell();
    int failures = 0;
    for (int size : kSizes) {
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUTDIR\n");
        return 2;
    }
    return write_icons(argv[1]) == 0 ? 0 : 1;
}

// Writes every picture of the game's images/ folder: make_assets OUTDIR FONTFILE.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "layout.h"
#include "man.h"
#include "screens.h"
#include "text.h"
#include "tiles.h"

namespace {

struct Picture {
    std::string file;
    SDL_Surface* surface;
};

CellArt make_cells() {
    SDL_Surface* floor = make_floor();
    return {floor,
            make_target(floor),
            make_wall(),
            make_box(),
            make_man(Facing::down),
            make_man(Facing::up),
            make_man(Facing::right),
            make_man(Facing::left)};
}

// Every picture of the catalogue under its file name; the cell pictures come first since the
// screens are drawn with them.
std::vector<Picture> make_pictures(FontBook& book) {
    CellArt art = make_cells();
    SDL_Surface* menu = make_menu_background(book, art);
    return {
        {"wall.bmp", art.wall},
        {"box.bmp", art.box},
        {"centru.bmp", art.target},
        {"fundal.bmp", art.floor},
        {"background.bmp", tiled(art.floor, kWindowW, kWindowH)},
        {"omulet.bmp", make_man(Facing::down)},
        {"om_jos.bmp", art.man_down},
        {"om_sus.bmp", art.man_up},
        {"om_dreapta.bmp", art.man_right},
        {"om_stanga.bmp", art.man_left},
        {"final.bmp", make_final(book, art)},
        {"menu_start.bmp", make_button(book, menu, kStartY, "Start")},
        {"menu_instructiuni.bmp", make_button(book, menu, kInstructionsY, "Instrucțiuni")},
        {"menu_iesi.bmp", make_button(book, menu, kExitY, "Ieșire")},
        {"instructiuni.bmp", make_instructions(book, menu, art)},
        {"menu_background.bmp", menu},
    };
}

void write_pictures(const std::filesystem::path& dir, FontBook& book) {
    std::filesystem::create_directories(dir);
    std::vector<Picture> pictures = make_pictures(book);
    std::string failed;
    for (const Picture& p : pictures) {
        std::string path = (dir / p.file).string();
        if (p.surface == nullptr || SDL_SaveBMP(p.surface, path.c_str()) != 0) {
            failed += " " + path;
        }
        SDL_FreeSurface(p.surface);
    }
    if (!failed.empty()) {
        throw std::runtime_error("cannot write" + failed);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_assets OUTDIR FONTFILE\n");
        return 2;
    }
    if (TTF_Init() == -1) {
        std::fprintf(stderr, "make_assets: %s\n", TTF_GetError());
        return 1;
    }
    FontBook book{argv[2], {}};
    int status = 0;
    try {
        write_pictures(argv[1], book);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_assets: %s\n", e.what());
        status = 1;
    }
    close_fonts(book);
    TTF_Quit();
    return status;
}

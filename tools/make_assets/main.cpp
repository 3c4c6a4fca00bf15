// Writes every picture of the game's images/ folder: make_assets OUTDIR FONTFILE.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "layout.h"
#include "man.h"
#include "screens.h"
#include "shell/pictures.h"
#include "text.h"
#include "tiles.h"

namespace {

// What the pictures are drawn from: the cell pictures and the menu background, which the other
// screens show or are cut from.
struct Sheets {
    FontBook& book;
    CellArt art;
    SDL_Surface* menu;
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

// A new picture with the same pixels.
SDL_Surface* copy_of(const SDL_Surface* picture) {
    return tiled(picture, picture->w, picture->h);
}

// Draws one picture of the catalogue as a new surface; a picture without its case here draws the
// compiler's warning of a switch that misses a value (an error with PELLIMAR_WERROR=ON, as
// scripts/test builds).
SDL_Surface* draw_picture(Poza poza, const Sheets& s) {
    switch (poza) {
        case Poza::wall:
            return copy_of(s.art.wall);
        case Poza::cutie:
            return copy_of(s.art.box);
        case Poza::centru:
            return copy_of(s.art.target);
        case Poza::tema:
            return tiled(s.art.floor, WINDOW_WIDTH, WINDOW_HEIGHT);
        case Poza::fundal:
            return copy_of(s.art.floor);
        case Poza::omulet:
            return make_man(Facing::down);
        case Poza::final:
            return make_final(s.book, s.art);
        case Poza::background:
            return copy_of(s.menu);
        case Poza::buton_start:
            return make_button(s.book, s.menu, BUTON_START_Y, "Start");
        case Poza::buton_instructiuni:
            return make_button(s.book, s.menu, BUTON_INSTRUCTIUNI_Y, "Instrucțiuni");
        case Poza::buton_iesi:
            return make_button(s.book, s.menu, BUTON_IESI_Y, "Ieșire");
        case Poza::background_instr:
            return make_instructions(s.book, s.menu, s.art);
        case Poza::om_sus:
            return copy_of(s.art.man_up);
        case Poza::om_jos:
            return copy_of(s.art.man_down);
        case Poza::om_dreapta:
            return copy_of(s.art.man_right);
        case Poza::om_stanga:
            return copy_of(s.art.man_left);
    }
    return nullptr;
}

void free_cells(const CellArt& art) {
    for (SDL_Surface* cell : {art.floor, art.target, art.wall, art.box, art.man_down, art.man_up,
                              art.man_right, art.man_left}) {
        SDL_FreeSurface(cell);
    }
}

// Writes every picture of the catalogue into dir under its file name.
void write_pictures(const std::filesystem::path& dir, FontBook& book) {
    std::filesystem::create_directories(dir);
    CellArt art = make_cells();
    Sheets sheets{book, art, make_menu_background(book, art)};
    std::string failed;
    for (const FisaPozei& rand : POZE) {
        SDL_Surface* picture = draw_picture(rand.poza, sheets);
        std::string path = (dir / std::filesystem::path(rand.fisier).filename()).string();
        if (picture == nullptr || SDL_SaveBMP(picture, path.c_str()) != 0) {
            failed += " " + path;
        }
        SDL_FreeSurface(picture);
    }
    SDL_FreeSurface(sheets.menu);
    free_cells(art);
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

// The full-window and menu pictures: menu background, buttons, instructions and final picture.
#pragma once

#include <SDL.h>

#include <string>

#include "text.h"

// The cell pictures, which the screens show enlarged as the game's own illustrations.
struct CellArt {
    SDL_Surface* floor;
    SDL_Surface* target;
    SDL_Surface* wall;
    SDL_Surface* box;
    SDL_Surface* man_down;
    SDL_Surface* man_up;
    SDL_Surface* man_right;
    SDL_Surface* man_left;
};

SDL_Surface* make_menu_background(FontBook& book, const CellArt& art);
// A button for the menu at row `y` of the button column; its rounded corners show the menu
// background that lies beneath it there.
SDL_Surface* make_button(FontBook& book, SDL_Surface* menu_background, int y,
                         const std::string& label);
SDL_Surface* make_instructions(FontBook& book, SDL_Surface* menu_background, const CellArt& art);
SDL_Surface* make_final(FontBook& book, const CellArt& art);

// The event drain of play and the rules by which the man walks and pushes boxes.
#include "play/moves.h"

#include "play/board.h"
#include "shell/pictures.h"
#include "shell/shell.h"

namespace {

// What an arrow key asks for: the step and the man's facing picture.
struct Sageata {
    SDLKey key;
    short dx, dy;
    Poza poza;
};

const Sageata SAGETI[] = {
    {SDLK_UP, 0, -1, Poza::om_sus},
    {SDLK_DOWN, 0, 1, Poza::om_jos},
    {SDLK_RIGHT, 1, 0, Poza::om_dreapta},
    {SDLK_LEFT, -1, 0, Poza::om_stanga},
};

// Takes the arrow's step and turns the man, loading the facing picture the first time.
void intoarce_omul(const Sageata& sageata) {
    dirx = sageata.dx;
    diry = sageata.dy;
    SDL_Surface*& picture = *fisa(sageata.poza).handle;
    if (picture == nullptr) {
        incarca_poza(sageata.poza);
    }
    om = picture;
}

void trateaza_tasta(SDLKey key) {
    if (key == SDLK_ESCAPE) {
        escape = 1;
    } else if (key == SDLK_r) {
        reset = 1;
    }
    for (const Sageata& sageata : SAGETI) {
        if (key == sageata.key) {
            intoarce_omul(sageata);
        }
    }
}

// Cells off the board count as walls, so no step ever leaves it.
bool e_zid(int row, int col) {
    return !pe_tabla(row, col) || lvl[row][col] != 0;
}
bool e_cutie(int row, int col) {
    return pe_tabla(row, col) && cutii[row][col] == COD_CUTIE;
}
bool e_centru(int row, int col) {
    return pe_tabla(row, col) && centre[row][col] == COD_CENTRU;
}

void deseneaza(int row, int col, SDL_Surface* picture) {
    apply_surface(col * CELL_SIZE, row * CELL_SIZE, picture, screen);
}

// Redraws a cell as its bare tile: the floor, and the target over it where there is one.
void deseneaza_dala(int row, int col) {
    deseneaza(row, col, fundal);
    if (e_centru(row, col)) {
        deseneaza(row, col, centru);
    }
}

// The man steps only from a cell without a wall: floor or a target. After a level without a man
// cell he may have been left standing on a wall, and then he cannot move at all.
bool poate_pleca() {
    return !e_zid(yom, xom);
}

void mergi(int ahead_row, int ahead_col) {
    deseneaza_dala(yom, xom);
    deseneaza(ahead_row, ahead_col, om);
    xom += dirx;
    yom += diry;
    prezinta_ecranul();
}

void impinge(int ahead_row, int ahead_col, int beyond_row, int beyond_col) {
    deseneaza_dala(yom, xom);
    deseneaza_dala(ahead_row, ahead_col);
    deseneaza(ahead_row, ahead_col, om);
    deseneaza(beyond_row, beyond_col, cutie);
    cutii[beyond_row][beyond_col] = COD_CUTIE;
    cutii[ahead_row][ahead_col] = 0;
    xom += dirx;
    yom += diry;
    prezinta_ecranul();
}

}  // namespace

void citeste_tastele() {
    dirx = 0;
    diry = 0;
    while (ia_evenimentul()) {
        if (event.type == SDL_KEYDOWN) {
            trateaza_tasta(event.key.keysym.sym);
        }
    }
}

void muta_omul() {
    if ((dirx == 0 && diry == 0) || !poate_pleca()) {
        return;
    }
    const int ahead_row = yom + diry;
    const int ahead_col = xom + dirx;
    const int beyond_row = yom + 2 * diry;
    const int beyond_col = xom + 2 * dirx;
    if (e_cutie(ahead_row, ahead_col)) {
        if (!e_cutie(beyond_row, beyond_col) && !e_zid(beyond_row, beyond_col)) {
            impinge(ahead_row, ahead_col, beyond_row, beyond_col);
        }
    } else if (!e_zid(ahead_row, ahead_col)) {
        mergi(ahead_row, ahead_col);
    }
}

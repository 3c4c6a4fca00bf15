// The board's grids and the state of play, all starting at zero.
#include "play/board.h"

#include <initializer_list>

short lvl[GRID_SIZE][GRID_SIZE];
short clvl[GRID_SIZE][GRID_SIZE];
short cutii[GRID_SIZE][GRID_SIZE];
short centre[GRID_SIZE][GRID_SIZE];
short ccutii[GRID_SIZE][GRID_SIZE];

SDL_Surface* om = nullptr;
short xom, yom;
short cxom, cyom;
short nrcutii;
short gata;
short reset;
short dirx, diry;
short escape;
short nivel;
bool termjoc;
short element;
short i, j;

void reseteaza_tabla() {
    // Clears all five grids, their unused extra row and column too, then every counter and flag;
    // nivel goes to 0, and ruleaza_jocul sets it to 1 before play.
    for (auto* grid : {lvl, clvl, cutii, centre, ccutii}) {
        for (int r = 0; r < GRID_SIZE; r++) {
            for (int c = 0; c < GRID_SIZE; c++) {
                grid[r][c] = 0;
            }
        }
    }
    // Only the pointer is forgotten; releasing the pictures is left to clean_up.
    om = nullptr;
    xom = yom = cxom = cyom = nrcutii = gata = reset = dirx = diry = escape = nivel = element = 0;
    i = j = 0;
    termjoc = false;
}

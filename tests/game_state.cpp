// Puts the game's globals back as a fresh start of the program has them.
#include "game_state.h"

#include <algorithm>
#include <iterator>

#include "flow/flow.h"
#include "menu/menu.h"
#include "play/board.h"
#include "play/level.h"
#include "shell/shell.h"

namespace {

// Every grid is zeroed cell by cell, since an earlier test may have left a level's walls, boxes
// and targets in any of them.
void clear_grids() {
    for (auto* grid : {lvl, clvl, cutii, centre, ccutii}) {
        for (int r = 0; r < GRID_SIZE; r++) {
            for (int c = 0; c < GRID_SIZE; c++) {
                grid[r][c] = 0;
            }
        }
    }
}

}  // namespace

void reset_game_state() {
    clear_grids();
    om = nullptr;
    xom = yom = cxom = cyom = nrcutii = gata = reset = dirx = diry = escape = nivel = element = 0;
    i = j = 0;
    termjoc = false;
    quit = quit_menu = started = false;
    bt = 0;
    x = y = 0;
    b_start = b_instructiuni = b_iesi = buton{};
    event = SDL_Event{};
    eveniment_luat = false;
    std::fill(std::begin(taste_tinute), std::end(taste_tinute), false);
    // clear after close drops the fail and end-of-file flags, so the reopened file reads from its
    // first level even after a failed read.
    fin.close();
    fin.clear();
    fin.open(LEVEL_FILE);
}

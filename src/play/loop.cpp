// The play loop: each pass resets on request, counts the placed boxes, reads the keys and steps.
#include "play/loop.h"

#include "play/board.h"
#include "play/level.h"
#include "play/moves.h"
#include "shell/shell.h"

namespace {

// The level is won: the finished board stays a moment, and after the tenth comes the end.
void termina_nivelul() {
    // The pause comes before nivel grows, so the won board stays on screen for PAUZA_NIVEL_MS.
    fa_pauza(PAUZA_NIVEL_MS);
    nivel++;
    // nivel passes NUMAR_NIVELURI only when the level just won was the last one.
    if (nivel == NUMAR_NIVELURI + 1) {
        termjoc = true;
        apply_surface(0, 0, final, screen);
        prezinta_ecranul();
        fa_pauza(PAUZA_FINAL_MS);
        clean_up();
    }
}

}  // namespace

void reseteaza_nivel() {
    xom = cxom;
    yom = cyom;
    // The play background covers the whole old frame, so each cell then needs only its wall, box
    // or target drawn over it.
    apply_surface(0, 0, tema, screen);
    for (i = 0; i < BOARD_ROWS; i++) {
        for (j = 0; j < BOARD_COLS; j++) {
            lvl[i][j] = clvl[i][j];
            cutii[i][j] = ccutii[i][j];
            const int x = j * CELL_SIZE;
            const int y = i * CELL_SIZE;
            if (lvl[i][j] == COD_ZID) {
                apply_surface(x, y, wall, screen);
            }
            if (cutii[i][j] == COD_CUTIE) {
                apply_surface(x, y, cutie, screen);
            }
            if (centre[i][j] == COD_CENTRU) {
                apply_surface(x, y, centru, screen);
            }
        }
    }
    // om is null until the first arrow, so the level's omulet picture stands in.
    apply_surface(xom * CELL_SIZE, yom * CELL_SIZE, om != nullptr ? om : omulet, screen);
    prezinta_ecranul();
}

void numara_gata() {
    gata = 0;
    for (i = 0; i < BOARD_ROWS; i++) {
        for (j = 0; j < BOARD_COLS; j++) {
            if (centre[i][j] != 0 && cutii[i][j] != 0) {
                gata++;
            }
        }
    }
}

bool joaca_tura() {
    if (reset == 1) {
        reseteaza_nivel();
    }
    reset = 0;
    numara_gata();
    // A level with no boxes has nrcutii 0 and is won at its first pass.
    if (gata == nrcutii) {
        termina_nivelul();
        return false;
    }
    citeste_tastele();
    // Esc is checked before the step, so an arrow in the same drain moves nothing.
    if (escape != 0) {
        return false;
    }
    muta_omul();
    return true;
}

void joaca_nivel() {
    while (joaca_tura()) {
        asteapta_evenimentul();
    }
}

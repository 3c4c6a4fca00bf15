// Loading a level: reading its 768 cell codes, filling the grids and drawing it cell by cell.
#include "play/level.h"

#include "play/board.h"
#include "shell/shell.h"

std::ifstream fin(LEVEL_FILE);

namespace {

// Clears the three grids of play and the box count.
void goleste_tabla() {
    for (i = 0; i < BOARD_ROWS; i++) {
        for (j = 0; j < BOARD_COLS; j++) {
            lvl[i][j] = 0;
            cutii[i][j] = 0;
            centre[i][j] = 0;
        }
    }
    nrcutii = 0;
}

// Stores and draws the code just read for the cell (i, j).
void pune_celula() {
    const int x = j * CELL_SIZE;
    const int y = i * CELL_SIZE;
    switch (element) {
        case COD_PODEA:
            lvl[i][j] = clvl[i][j] = 0;
            apply_surface(x, y, fundal, screen);
            break;
        case COD_ZID:
            apply_surface(x, y, wall, screen);
            prezinta_ecranul();
            lvl[i][j] = clvl[i][j] = COD_ZID;
            break;
        case COD_CUTIE:
            apply_surface(x, y, fundal, screen);
            apply_surface(x, y, cutie, screen);
            prezinta_ecranul();
            cutii[i][j] = ccutii[i][j] = COD_CUTIE;
            nrcutii++;
            lvl[i][j] = clvl[i][j] = 0;
            break;
        case COD_CENTRU:
            apply_surface(x, y, centru, screen);
            prezinta_ecranul();
            centre[i][j] = COD_CENTRU;
            break;
        case COD_OM:
            apply_surface(x, y, fundal, screen);
            apply_surface(x, y, omulet, screen);
            xom = j;
            yom = i;
            cxom = xom;
            cyom = yom;
            break;
        default:
            break;
    }
}

}  // namespace

bool incarca_nivel() {
    if (escape != 0) {
        fin.close();
        fin.open(LEVEL_FILE);
    }
    escape = 0;
    goleste_tabla();
    for (i = 0; i < BOARD_ROWS; i++) {
        for (j = 0; j < BOARD_COLS; j++) {
            ccutii[i][j] = clvl[i][j] = 0;
            if (!(fin >> element)) {
                return false;
            }
            pune_celula();
        }
    }
    // The floor cells after the last wall, box or target are drawn but not yet shown.
    prezinta_ecranul();
    return true;
}

void redeschide_fisierul() {
    fin.close();
    fin.clear();
    fin.open(LEVEL_FILE);
}

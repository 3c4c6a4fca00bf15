// The board: the grids of walls, boxes and targets, and the counters and flags of play.
#pragma once

#include <SDL.h>

#include "play/facts.h"

// Every grid is declared one larger each way than the board; the extra cells are never used.
constexpr int GRID_SIZE = 33;

// The grids, indexed [row][column]; written by the loading, the reset and the moves.
extern short lvl[GRID_SIZE][GRID_SIZE];     // walls: 1 where a wall stands
extern short clvl[GRID_SIZE][GRID_SIZE];    // the walls as loaded, for the reset
extern short cutii[GRID_SIZE][GRID_SIZE];   // boxes: 2 where a box stands; moved by the pushes
extern short centre[GRID_SIZE][GRID_SIZE];  // targets: 3 where a target lies
extern short ccutii[GRID_SIZE][GRID_SIZE];  // the boxes as loaded, for the reset

// The facing picture of the last arrow key (one of the catalogue's four), null until the first
// arrow; set by the event drain of play, and not used after clean_up has released the pictures.
extern SDL_Surface* om;
extern short xom, yom;    // the man's column and row; set by the loading, the reset and the steps
extern short cxom, cyom;  // the man's start column and row; set by the loading
extern short nrcutii;     // the number of boxes in the level; set by the loading
extern short gata;        // the boxes standing on targets; recounted at every pass of play
extern short reset;       // 1 when the level is to be restored at the next pass; set by `r`
extern short dirx, diry;  // the step asked for in this pass; set by the arrow keys
extern short escape;   // 1 once Esc left play; cleared by the next loading, which reopens the file
extern short nivel;    // the number of the level being played; 11 once the tenth is won
extern bool termjoc;   // the tenth level has been won
extern short element;  // the cell code last read from the level file
extern short i, j;     // the row and column of the board loops

// Puts every grid, counter and flag of play back as the program starts with them, for a new run:
// the tests and the fuzz target run the game many times in one process.
void reseteaza_tabla();

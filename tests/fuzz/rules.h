// The rules of play that must hold after every pass of the fuzz target; a broken one aborts.
#pragma once

#include "play/board.h"

// What the game's passes between two waits of play start from: the boxes and the man's place at
// the first wait, and what the events queued there asked for: a step (0, 0 for none) and a reset.
struct PassStart {
    short boxes[BOARD_ROWS][BOARD_COLS];
    short man_row, man_col;
    short step_row, step_col;
    bool reset_pending;
};

// The board at a wait of play; nothing asked for yet.
PassStart start_of_pass();

// The rules of a board in play: the level's number of boxes, no box on a wall, the walls as
// loaded, the man on the board and never on a box. A level without a man leaves him where he
// was, and its boxes may stand there: then he may stand on a box there until he first moves, and
// at his start. Aborts with the board's text when one is broken.
void check_board();
// check_board for a level just loaded: notes whether the man was left standing on a box.
void check_loaded_board();

// The rules of the passes between two waits in one level: the count of boxes on targets, no win
// missed, and, when a reset was asked for, the level as loaded; otherwise a step either refused
// with nothing changed or one cell the way asked with at most the box ahead pushed one cell on.
// Aborts with the board's text before and after when one is broken.
void check_pass(const PassStart& start);
// The rules of a won level: every box stands on a target.
void check_win();

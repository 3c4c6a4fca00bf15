// Puts the game's globals back as a fresh start of the program has them, for the tests and the
// fuzz target, which run the game many times in one process.
#pragma once

// Every grid, counter and flag of play, the flow and the menu as at program start, and the level
// stream opened anew on the level file of the current directory. It runs between two runs of the
// game, with SDL down and every picture released (as init has not run yet or clean_up has).
void reset_game_state();

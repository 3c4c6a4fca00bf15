// The game's screen flow driven one step at a time, for the fuzz target and the leak session.
#pragma once

// Starts the game as its main does: init, the play pictures, then open_flow. Aborts if init fails.
void start_up();
// Does what start-up does after the play pictures: loads the menu pictures and draws the menu.
// The next loading reopens the level file, so that it is read from the current directory.
void open_flow();
// The Start click: a new game whose first level is first_level, loaded at once.
void start_game(short first_level);
// One pass of play in the level being played; when that pass ends the level, the flow goes on
// as the game does: the next level after a win, the menu after Esc or a failed loading, and
// after the tenth win, which shuts SDL down, a fresh start-up into the menu. In the menu it does
// nothing: only start_game leaves the menu. True when the pass left play in the same level.
bool step_flow();
// True while a level is on the screen and being played.
bool in_level();

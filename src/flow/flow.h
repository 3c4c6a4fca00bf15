// The screen flow: start-up, the menu loop, the level loop and the end of the program.
#pragma once

// The program is to end; set by Exit, the close request at the menu and the tenth win.
extern bool quit;
// Leave the menu loop; set by Start, Exit and the close request, cleared when play is left.
extern bool quit_menu;
// A game is running; set by Start, cleared when play is left.
extern bool started;
// The code of the button last clicked in the menu; set by every left click there.
extern short bt;
// The position of the last left click in the menu; set by every left click there.
extern float x, y;

// Puts the flow's flags back as the program starts with them, for a new run:
// the tests and the fuzz target run the game many times in one process.
void reseteaza_fluxul();

// Runs the whole program: start-up, the menu, the instructions and the games until the player
// leaves or wins the tenth level, then the pause and the end. The exit status: 1 when start-up
// fails, 0 otherwise.
int ruleaza_jocul();

// What the fuzz target of play does where the game would wait: its seams call these instead.
#pragma once

#include <SDL.h>

// Called at every wait of the game for input, instead of the wait; the input comes from here.
extern void (*at_wait)();
// Called at every pause of the game, with its length in milliseconds, instead of the pause.
extern void (*at_pause)(Uint32 ms);

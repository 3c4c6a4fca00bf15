// The desktop half of the platform layer: SDL's window on X, its font and its waits for input.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include "shell/shell.h"

// The longest a screen's loop sleeps while no event comes, in milliseconds, when it waits on the
// display connection. Any input wakes it at once; the bound is only a safety net for events that
// reach SDL by another way.
constexpr int ASTEPTARE_MAXIMA_MS = 100;
// The longest it sleeps when there is no connection to wait on: it then looks at the queue again
// after this short step, so that no key waits longer.
constexpr int PAS_ASTEPTARE_MS = 10;
// The longest a request to repaint the window waits during a pause, in milliseconds.
constexpr Uint32 PAS_PAUZA_MS = 10;
// The keys that SDL released while the window had lost the keyboard's focus: held across the
// change, their next press is the same hold. Changed by ia_evenimentul alone.
extern bool taste_tinute[SDLK_LAST];
// The descriptor of the display connection SDL reads its events from, or -1 when the video
// driver has none the game can wait on; set by init when the window opens, -1 after clean_up.
extern int conexiune_afisaj;
// The font opened at start-up, or null when it did not open; closed by clean_up.
extern TTF_Font* font;

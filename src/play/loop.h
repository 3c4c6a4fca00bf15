// The play loop of one level: the reset, the count of boxes on targets and the win.
#pragma once

#include <SDL.h>

// The pause on a won level's board, and on the final picture, in milliseconds.
constexpr Uint32 PAUZA_NIVEL_MS = 800;
constexpr Uint32 PAUZA_FINAL_MS = 5000;

// Puts the level back as it was loaded and redraws the whole board, presenting once.
void reseteaza_nivel();
// Counts into gata the cells that hold both a target and a box.
void numara_gata();
// One pass of play: a pending reset, the count and the win, the keys, the Esc exit, the step.
// False when the play loop is to be left: the level was won (termjoc tells whether it was the
// tenth, which has shown the final picture and called clean_up) or Esc was pressed.
bool joaca_tura();
// Plays one level until it is won or left with Esc.
void joaca_nivel();

// The controls of play: the event drain that turns keys into requests, and the move rules.
#pragma once

// Empties the event queue: Esc sets escape, `r` sets reset, an arrow sets the step and the
// man's facing picture (the last arrow decides); everything else is dropped.
void citeste_tastele();
// Makes the step (dirx, diry) asks for, if the rules allow it: a walk, or a push of one box.
// Draws the changed cells and presents the frame once; a refused step draws nothing.
void muta_omul();

// The instructions screen: a picture and a one-line prompt over the menu until the player leaves.
#pragma once

#include <SDL.h>

// Where the instructions picture and the prompt are drawn.
constexpr int INSTR_X = 40;
constexpr int INSTR_Y = 55;
constexpr int PROMPT_X = 100;
constexpr int PROMPT_Y = 80;
constexpr char PROMPT[] = "Pentru a reveni la meniu apasati click dreapta sau tasta Esc.";

// The colour the prompt is written in, a dark grey.
constexpr SDL_Color PROMPT_COLOUR = {65, 65, 65, 0};

// The colour of the prompt, PROMPT_COLOUR from program load on; nothing changes it.
extern SDL_Color textColor;
// The rendered prompt, held only while the screen is open; rendered and released by instr.
extern SDL_Surface* message;

// Shows the instructions and waits for a right click or Esc held down; releases what it loaded.
void instr();

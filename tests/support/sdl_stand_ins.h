// The stand-ins that the in-process tests and the fuzz target of play link in place of SDL's
// pauses, of the waits for input and of SDL's picture reads (-Wl,--wrap=...): none of them
// sleeps, and each hands the call to the hook its program sets.
#pragma once

#include <SDL.h>

// Called instead of every pause of the game, with its length in milliseconds; set by the program
// once, before the game runs.
extern void (*on_pause)(Uint32 ms);
// Called instead of every wait for input (the game waits only through poll), with its bound in
// milliseconds; the wait then ends at once, as if its bound had passed. Set as on_pause is.
extern void (*on_input_wait)(int timeout_ms);
// Reads a picture in place of SDL_LoadBMP_RW, and converts one to the screen's format in place of
// SDL_DisplayFormat; SDL's own when unset. Set as on_pause is.
extern SDL_Surface* (*on_load_picture)(SDL_RWops* source, int free_source);
extern SDL_Surface* (*on_convert_picture)(SDL_Surface* picture);

// SDL's own reading and conversion, for the hooks.
SDL_Surface* sdl_load_picture(SDL_RWops* source, int free_source);
SDL_Surface* sdl_convert_picture(SDL_Surface* picture);

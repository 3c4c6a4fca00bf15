// What the page gives the platform layer in the browser: the canvas, the input and the turns.
#pragma once

#include <SDL.h>

// One input event as the page hands it over, in the game's terms (page.js names its kinds).
struct PageEvent {
    enum Kind : int { key_down = 1, key_up, button_down, button_up };
    int kind;
    int key;     // SDL's key symbol, for a key
    int button;  // SDL's button number, for a mouse button
    int x, y;    // the pointer, in the game's pixels
};

extern "C" {
// Names a key of the page (KeyboardEvent.key) by SDL's key symbol, before page_open.
void page_name_key(const char* name, int key);
// Sets up the canvas of w x h pixels and the page's input; the page keeps the state of the keys
// below key_count in keys, non-zero while a key is held, as SDL keeps its key table.
void page_open(int w, int h, const char* caption, Uint8* keys, int key_count);
// Puts the pixels (bytes red, green, blue, alpha) on the canvas and gives the browser its turn
// until it has painted them, so that every present is shown, for one frame of the display.
void page_show(const void* pixels, int w, int h);
// Takes the oldest input event into the record; 0 when none is queued.
int page_next_event(PageEvent* into);
// The number of input events queued.
int page_queued();
// Takes the canvas away: the page says that the game has ended and offers to play again.
void page_close();
// The program has ended.
void page_end();
}

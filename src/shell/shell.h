// The platform layer: the window, the font, the pictures, the event record and the key table.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "shell/pictures.h"
#include "shell/window.h"

// The one font: only the instructions screen renders text with it.
constexpr char FONT_FILE[] = "fonts/arial.ttf";
constexpr int FONT_SIZE = 20;
// In the browser there is no font library: the build renders the game's texts with the font, and
// this index names their pictures, a line "red green blue file text" for each.
constexpr char TEXTS_FILE[] = "fonts/texts.txt";

// The pause between the end of the flow and the end of the program, in milliseconds.
constexpr Uint32 EXIT_PAUSE_MS = 1000;

// The window's surface; set by init, never released by the game.
extern SDL_Surface* screen;
// The one event record every screen polls into.
extern SDL_Event event;
// True when an event was taken from the queue since the loops last waited; set by
// ia_evenimentul, cleared by asteapta_evenimentul.
extern bool eveniment_luat;
// SDL's key-state table, fetched before main; SDL refreshes it while events are polled.
extern Uint8* keystates;

// Reads a BMP file and converts it to the screen's pixel format; null on any failure.
SDL_Surface* load_image(std::string filename);
// Makes the picture's magenta pixels, KEY_COLOUR, leave what lies beneath when it is drawn.
void key_magenta(SDL_Surface* picture);
// Loads a picture of the catalogue into its handle, with the colour key when it has one.
void incarca_poza(Poza poza);
// Loads, in catalogue order, every picture loaded at that time.
void incarca_pozele(Incarcare cand);
// Renders one line of text with the font in one colour, without smoothing, on a transparent
// background; null when there is no font or the text cannot be rendered.
SDL_Surface* randeaza_textul(const char* text, SDL_Color colour);
// Releases a picture and sets its handle to null; a null handle is left as it is.
void release_image(SDL_Surface*& picture);
// Releases every picture of the catalogue, each handle set to null.
void release_pictures();
// Copies the whole of source onto destination with its top-left corner at (x, y).
void apply_surface(int x, int y, SDL_Surface* source, SDL_Surface* destination);
// Shows the screen surface in the window as it stands: every frame, and every repaint.
void prezinta_ecranul();
// Takes the next queued event into event; false when the queue is empty. A request to repaint
// the window (the window system lost its picture) is answered here, for every screen, by
// presenting the screen again; the screens then drop it as they drop every event they do not know.
// A press that only continues a key held across a change of the keyboard's focus is skipped:
// sdl12-compat presses such keys again when the focus comes back.
bool ia_evenimentul();
// Pauses for ms milliseconds. While the window is open it answers every request to repaint it
// within PAS_PAUZA_MS and takes nothing else from the queue: every other event stays queued, in
// order, for the next drain. Without a display connection nothing asks for a repaint, and the
// pause is one sleep.
void fa_pauza(Uint32 ms);
// Ends a pass of a screen's loop: at once when the pass took an event, since what it did may
// call for another pass; otherwise sleeps until an event is queued, or ASTEPTARE_MAXIMA_MS.
void asteapta_evenimentul();
// Starts SDL, opens the window and starts SDL_ttf; false at the first step that fails, which it
// names on stderr with SDL's message. On an X display it also asks the server to repeat a held
// key without releasing it in between. Ctrl+C and SIGTERM then end the program at once.
bool init();
// Opens the font and loads the play pictures, as the start-up sequence does after init.
void load_play_pictures();
// Releases every long-lived picture and the font and shuts both libraries down.
void clean_up();
// Shuts SDL down once more at the very end; after clean_up there is nothing left to shut down.
void opreste_sdl();
// Puts the event record and what the event drains keep back as the program starts with them, for
// a new run: the tests and the fuzz target run the game many times in one process.
void reseteaza_evenimentele();

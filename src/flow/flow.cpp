// The screen flow: start-up, the menu loop, the level loop and the end of the program.
#include "flow/flow.h"

#include <SDL.h>

#include <cstdio>

#include "menu/instr.h"
#include "menu/menu.h"
#include "play/board.h"
#include "play/level.h"
#include "play/loop.h"
#include "shell/shell.h"

bool quit = false;
bool quit_menu = false;
bool started = false;
short bt = 0;
float x = 0;
float y = 0;

void reseteaza_fluxul() {
    quit = quit_menu = started = false;
    bt = 0;
    x = y = 0;
}

namespace {

// Takes the menu's events until the queue is empty, or until Start, Exit or the close request,
// which leave the events behind them queued for the next screen.
void citeste_meniul() {
    while (ia_evenimentul()) {
        if (event.type == SDL_QUIT) {
            quit = quit_menu = true;
            return;
        }
        if (event.type != SDL_MOUSEBUTTONDOWN || event.button.button != SDL_BUTTON_LEFT) {
            continue;
        }
        x = event.button.x;
        y = event.button.y;
        bt = static_cast<short>(butoane(static_cast<int>(x), static_cast<int>(y)));
        if (bt == COD_START) {
            quit_menu = started = true;
            return;
        }
        if (bt == COD_INSTRUCTIUNI) {
            instr();
            meniu();
        }
        if (bt == COD_IESIRE) {
            quit = quit_menu = true;
            return;
        }
    }
}

// Leaves play for the menu; escape stays set, so the next Start reopens the level file.
void iesi_din_joc() {
    meniu();
    quit_menu = started = false;
    fin.close();
}

// Plays the levels of the file in order until the tenth is won or play is left.
void joaca_jocul() {
    while (!termjoc) {
        if (!incarca_nivel()) {
            std::fprintf(stderr, "pellimar: %s: level %d cannot be read\n", LEVEL_FILE, nivel);
            escape = 1;
            iesi_din_joc();
            return;
        }
        joaca_nivel();
        if (escape != 0) {
            iesi_din_joc();
            return;
        }
    }
    quit = true;
}

}  // namespace

int ruleaza_jocul() {
    quit = false;
    if (!init()) {
        return 1;
    }
    started = false;
    load_play_pictures();
    incarca_butoane();
    initbutoane();
    meniu();
    while (!quit) {
        while (!quit_menu) {
            termjoc = false;
            nivel = 1;
            citeste_meniul();
            asteapta_evenimentul();
        }
        if (quit) {
            clean_up();
        }
        if (started) {
            joaca_jocul();
        }
    }
    fa_pauza(EXIT_PAUSE_MS);
    opreste_sdl();
    return 0;
}

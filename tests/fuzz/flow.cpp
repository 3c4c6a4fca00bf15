// The game's screen flow driven one step at a time: the same calls, in the same order, as main.
#include "flow.h"

#include <SDL.h>

#include <cstdlib>

#include "menu/menu.h"
#include "play/board.h"
#include "play/level.h"
#include "play/loop.h"
#include "shell/shell.h"

namespace {

bool playing = false;

// Esc, or a level that could not be read: back to the menu, with the level file closed.
void leave_play() {
    meniu();
    fin.close();
    playing = false;
}

void load_level() {
    playing = incarca_nivel();
    if (!playing) {
        escape = 1;
        leave_play();
    }
}

}  // namespace

void start_up() {
    if (!init()) {
        std::abort();
    }
    load_play_pictures();
    open_flow();
}

void open_flow() {
    incarca_butoane();
    initbutoane();
    meniu();
    escape = 1;
    playing = false;
}

void start_game(short first_level) {
    // The menu takes every event queued before the click; those behind it are left for play.
    while (SDL_PollEvent(&event)) {
    }
    termjoc = false;
    nivel = first_level;
    load_level();
}

bool step_flow() {
    if (!playing || joaca_tura()) {
        return playing;
    }
    if (termjoc) {
        // The tenth win has shut SDL down, as the end of the program does: start afresh.
        start_up();
    } else if (escape != 0) {
        leave_play();
    } else {
        load_level();
    }
    return false;
}

bool in_level() {
    return playing;
}
